/*
 * Creates menus, submenus, entries and separators and gives each its object name, with named()
 * shared by both kinds of menu.
 */
#include "ui/menus.h"

#include <QKeySequence>
#include <QMenu>

namespace di3::ui {

namespace {

QMenu* named(QMenu* m, const QString& name) {
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    return m;
}

} // namespace

QMenu* makeMenu(QWidget* parent, const QString& name, const QString& title) {
    return named(new QMenu(title, parent), name);
}

QMenu* addSubmenu(QMenu* menu, const QString& name, const QString& text) {
    return named(menu->addMenu(text), name);
}

QAction* addEntry(QMenu* menu, const QString& name, const QString& text) {
    QAction* a = menu->addAction(text);
    a->setObjectName(name);
    return a;
}

void showKey(QAction* entry, const QKeySequence& key) {
    entry->setShortcut(key);
    // The default context would let the entry answer the key throughout its window; this one ties
    // it to the focus of the widget holding the entry.
    entry->setShortcutContext(Qt::WidgetShortcut);
}

void addSeparator(QMenu* menu, const QString& name) {
    QAction* a = menu->addSeparator();
    a->setObjectName(name);
    a->setText(QStringLiteral("-"));
}

} // namespace di3::ui
