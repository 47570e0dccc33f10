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

QMenu* make_menu(QWidget* parent, const QString& name, const QString& title) {
    return named(new QMenu(title, parent), name);
}

QMenu* add_submenu(QMenu* menu, const QString& name, const QString& text) {
    return named(menu->addMenu(text), name);
}

QAction* add_entry(QMenu* menu, const QString& name, const QString& text) {
    QAction* a = menu->addAction(text);
    a->setObjectName(name);
    return a;
}

void show_key(QAction* entry, const QKeySequence& key) {
    entry->setShortcut(key);
    entry->setShortcutContext(Qt::WidgetShortcut);
}

void add_separator(QMenu* menu, const QString& name) {
    QAction* a = menu->addSeparator();
    a->setObjectName(name);
    a->setText(QStringLiteral("-"));
}

} // namespace di3::ui
