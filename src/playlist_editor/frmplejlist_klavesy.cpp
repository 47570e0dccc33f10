// The editor for the keyboard and for screen readers: the list's name, Ctrl+S for "uložiť ako playlist",
// Ctrl+Up / Ctrl+Down to move the selected item, and the status line following the selection the arrow keys
// move, as it follows a click.
#include "playlist_editor/frmplejlist.h"

#include "ui/menus.h"

#include <QAction>
#include <QLabel>
#include <QShortcut>
#include <QTreeWidget>

namespace di3::playlist_editor {

void frmplejlist::connectKeys() {
    Lview->setAccessibleName(QStringLiteral("Položky playlistu"));
    lblbar->setAccessibleDescription(QStringLiteral("Cesta")); // its name is the path it shows

    auto* save = new QShortcut(QKeySequence::Save, this);
    save->setContext(Qt::WidgetWithChildrenShortcut);
    connect(save, &QShortcut::activated, this, [this] {
        if (ulozit_ako_plejlist->isEnabled() && !busy())
            ulozit_ako_plejlist->trigger();
    });
    ui::showKey(ulozit_ako_plejlist, QKeySequence::Save);

    for (const auto& [key, by] : {std::pair{Qt::Key_Up, -1}, std::pair{Qt::Key_Down, 1}}) {
        auto* move = new QShortcut(QKeySequence(Qt::ControlModifier | key), Lview);
        move->setContext(Qt::WidgetShortcut);
        connect(move, &QShortcut::activated, this, [this, by] { moveCurrent(by); });
    }
}

void frmplejlist::moveCurrent(int by) {
    QTreeWidgetItem* polozka = Lview->currentItem();
    if (!polozka || busy() || !Lview->isEnabled())
        return;
    const int zdroj = Lview->indexOfTopLevelItem(polozka);
    const int ciel = zdroj + by;
    if (ciel < 0 || ciel >= Lview->topLevelItemCount())
        return;
    moveItem(zdroj, ciel);
    Lview->scrollToItem(polozka);
}

void frmplejlist::Lview_KeyUp(int klaves) {
    switch (klaves) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        Lview_ItemClick(Lview->currentItem());
        break;
    default:
        break;
    }
}

} // namespace di3::playlist_editor
