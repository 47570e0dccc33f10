#pragma once

#include <QString>

class QAction;
class QMenu;
class QWidget;

namespace di3::ui {

// Menus and their entries named as the design names them, so tests find them by name. A menu's name goes
// on the menu and on the action that stands for it, the entry that opens a submenu.
QMenu* make_menu(QWidget* parent, const QString& name, const QString& title = {});
QMenu* add_submenu(QMenu* menu, const QString& name, const QString& text);
QAction* add_entry(QMenu* menu, const QString& name, const QString& text);
void add_separator(QMenu* menu, const QString& name); // its text is "-"

} // namespace di3::ui
