// Dragging: an item dragged out of the list (to another editor, to the explorer, to a file manager, or onto
// this list to move it), files dropped from the other windows or a file manager, the list's feedback while
// a move is dragged over it, and the move itself.
#include "playlist_editor/frmplejlist.h"

#include "playlist_editor/editor_item.h"
#include "ui/drag_context.h"
#include "ui/drag_data.h"
#include "ui/okna.h"
#include "ui/text_drop.h"

#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTimer>
#include <QTreeWidget>

namespace di3::playlist_editor {

bool frmplejlist::eventFilter(QObject* objekt, QEvent* udalost) {
    if (objekt == Lview->viewport())
        return Lview_Event(udalost);
    if (objekt == Lview && udalost->type() == QEvent::KeyPress)
        return Lview_KeyDown(static_cast<QKeyEvent*>(udalost)->key());
    if (objekt == Lview && udalost->type() == QEvent::KeyRelease)
        Lview_KeyUp(static_cast<QKeyEvent*>(udalost)->key());
    return QWidget::eventFilter(objekt, udalost);
}

void frmplejlist::dragOut() {
    if (QMimeData* data = Lview_OLEStartDrag()) {
        auto* tahanie = new QDrag(this);
        tahanie->setMimeData(data);
        tahanie->exec(Qt::CopyAction);
    }
    Lview_OLECompleteDrag();
}

bool frmplejlist::Lview_Event(QEvent* udalost) {
    switch (udalost->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* e = static_cast<QDragMoveEvent*>(udalost);
        if (!ui::acceptFileDrag(e, !busy()))
            return true;
        if (ui::tahane_z_okna == ui::windowTag(this))
            Lview_OLEDragOver(e->position().toPoint());
        return true;
    }
    case QEvent::DragLeave:
        zvyrazni(nullptr);
        return true;
    case QEvent::Drop: {
        // Carried out once the drag has ended, with what held when the item was dropped.
        auto* e = static_cast<QDropEvent*>(udalost);
        Pustenie p;
        p.ma_text = ui::carriesFiles(e) && !busy();
        const QList<ui::DroppedFile> subory =
            p.ma_text ? ui::droppedFiles(e->mimeData(), fs_) : QList<ui::DroppedFile>();
        if (p.ma_text)
            e->acceptProposedAction();
        else
            e->ignore();
        p.zvnutra = ui::tahane_z_okna == ui::windowTag(this);
        p.kluc_ciela = listItemKey(ciel_);
        zvyrazni(nullptr);
        // Each file of the drop as a drop of its own path; one that no drive holds as a text naming nothing,
        // with its message.
        for (const ui::DroppedFile& f : subory) {
            Pustenie jeden = p;
            jeden.text = f.path;
            jeden.outside = f.outside;
            jeden.shown = f.shown;
            pendingDrops_.append(jeden);
        }
        QTimer::singleShot(0, this, &frmplejlist::dropInTurn);
        return true;
    }
    default:
        return false;
    }
}

// A question or message of one file is answered before the next is added.
void frmplejlist::dropInTurn() {
    if (droppingInTurn_)
        return; // a question of the file before is open: the loop below goes on once it is answered
    droppingInTurn_ = true;
    while (!pendingDrops_.isEmpty()) {
        if (busy()) {
            QTimer::singleShot(busyRetryMs, this, &frmplejlist::dropInTurn);
            break;
        }
        const Pustenie p = pendingDrops_.takeFirst();
        if (p.outside)
            ui::showOutsideDrives(this, ui::DroppedFile{p.text, true, p.shown});
        else
            Lview_OLEDragDrop(p);
    }
    droppingInTurn_ = false;
}

QMimeData* frmplejlist::Lview_OLEStartDrag() {
    ui::tahane_z_okna.clear();
    ui::tahane_z_prvku.clear();
    QTreeWidgetItem* polozka = Lview->currentItem();
    const QString cesta = cesta_odkazu(listItemKey(polozka));
    // Invalid links cannot be dragged.
    if (cesta.isEmpty())
        return nullptr;
    QMimeData* data = ui::fileDragData(cesta, fs_);
    ui::tahane_z_okna = ui::windowTag(this);
    ui::tahane_z_prvku = QStringLiteral("Lview");
    ui::tahany_kluc = listItemKey(polozka);
    return data;
}

// The dragged key stays until the next drag starts.
void frmplejlist::Lview_OLECompleteDrag() {
    ui::tahane_z_okna.clear();
    ui::tahane_z_prvku.clear();
}

void frmplejlist::Lview_OLEDragOver(QPoint kde) {
    zvyrazni(Lview->itemAt(kde));
}

void frmplejlist::zvyrazni(QTreeWidgetItem* polozka) {
    if (polozka == ciel_)
        return;
    if (ciel_)
        ciel_->setBackground(0, QBrush());
    ciel_ = polozka;
    if (ciel_)
        ciel_->setBackground(0, Lview->palette().highlight());
}

void frmplejlist::presun_polozku(int ciel) {
    if (ui::tahany_kluc.isEmpty())
        return;
    int zdroj = -1;
    for (int i = 0; i < Lview->topLevelItemCount() && zdroj < 0; ++i)
        if (listItemKey(Lview->topLevelItem(i)) == ui::tahany_kluc)
            zdroj = i;
    if (zdroj < 0 || zdroj == ciel)
        return;
    moveItem(zdroj, ciel);
}

void frmplejlist::moveItem(int zdroj, int ciel) {
    // The items between shift by one towards the source; colour, key and text travel with the item.
    QTreeWidgetItem* polozka = Lview->takeTopLevelItem(zdroj);
    Lview->insertTopLevelItem(ciel, polozka);
    Lview->setCurrentItem(polozka);
    zmena = true;
    originalOrderFromList();
}

void frmplejlist::originalOrderFromList() {
    povodne_poradie.clear();
    for (int i = 0; i < Lview->topLevelItemCount(); ++i)
        povodne_poradie.append(listItemKey(Lview->topLevelItem(i)));
}

} // namespace di3::playlist_editor
