#pragma once

#include <QString>

class QAction;
class QKeySequence;
class QMenu;
class QWidget;

namespace di3::ui {

// Menus and their entries named as the design names them, so tests find them by name. A menu's name goes
// on the menu and on the action that stands for it, the entry that opens a submenu.
QMenu* makeMenu(QWidget* parent, const QString& name, const QString& title = {});
QMenu* addSubmenu(QMenu* menu, const QString& name, const QString& text);
QAction* addEntry(QMenu* menu, const QString& name, const QString& text);
void addSeparator(QMenu* menu, const QString& name); // its text is "-"

// Shows `key` right-aligned beside a menu entry, in the menu's colours and font. The window carries the key
// out itself (by the rules of the control that has the focus); the entry answers it only while its menu is
// open, as a click on it would.
void showKey(QAction* entry, const QKeySequence& key);

} // namespace di3::ui
