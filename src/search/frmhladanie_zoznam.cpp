// The result list: the item click (status line, thumb), the result menu and its entries, sorting, and the
// drag of a result to another window.
#include "search/frmhladanie.h"

#include "core/file_types.h"
#include "search/result_model.h"
#include "search/result_view.h"
#include "ui/command_channel.h"
#include "ui/drag_context.h"
#include "ui/item_view_events.h"
#include "ui/list_scroll_bar.h"
#include "ui/window_makers.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

namespace di3::search {

void frmhladanie::connectList() {
    auto* udalosti = new ui::ItemViewEvents(Lview);
    connect(udalosti, &ui::ItemViewEvents::stlacene, this,
            [this](Qt::MouseButton, QPoint kde) { Lview_MouseDown(kde); });
    connect(udalosti, &ui::ItemViewEvents::uvolnene, this,
            [this](Qt::MouseButton tlacidlo, QPoint, QPoint globalne) { Lview_MouseUp(tlacidlo, globalne); });
    connect(udalosti, &ui::ItemViewEvents::dvojklik, this, &frmhladanie::prehrat_Click);
    // Needed beside currentChanged, which stays silent when the item clicked is already the
    // current one. A click on another item runs the handler twice with the same outcome.
    connect(Lview, &QAbstractItemView::clicked, this, &frmhladanie::Lview_ItemClick);
    // Moving the selection with the keys counts as a click on the item reached.
    connect(Lview->selectionModel(), &QItemSelectionModel::currentChanged, this, &frmhladanie::Lview_ItemClick);
    connect(Lview, &ResultView::dragStarted, this, &frmhladanie::Lview_OLEStartDrag);
    connect(Lview, &ResultView::dragEnded, this, &frmhladanie::Lview_OLECompleteDrag);
}

void frmhladanie::Lview_ItemClick(const QModelIndex& polozka) {
    // An invalid index means nothing is selected, as after the list is emptied: the status line is
    // cleared and the scroll thumb stays where it is.
    if (!polozka.isValid()) {
        statusLine.lblbar->clear();
        return;
    }
    ui::stavovy_riadok(this, statusLine, results->key(polozka.row()));
    scrollBar->posuvnik_podla_zoznamu();
}

void frmhladanie::Lview_MouseDown(QPoint kde) {
    // Any button selects on the press, so a right click has its item current before the release
    // opens the menu. A press beside the items changes nothing here.
    if (const QModelIndex polozka = Lview->indexAt(kde); polozka.isValid())
        Lview->setCurrentIndex(polozka);
}

void frmhladanie::Lview_MouseUp(Qt::MouseButton tlacidlo, QPoint globalne) {
    if (tlacidlo != Qt::RightButton || !Lview->currentIndex().isValid())
        return;
    const QString kluc = selectedKey();
    // Set anew before each popup, because the entry depends on the type of the file selected at
    // that moment.
    upravit_playlist->setEnabled(core::endsWithPlaylistType(kluc, core::Place::SearchEdit));
    menu1->popup(globalne);
}

// An empty text stands for no selection; playing and dragging test for it before they go on.
QString frmhladanie::selectedKey() const {
    const QModelIndex polozka = Lview->currentIndex();
    return polozka.isValid() ? results->key(polozka.row()) : QString();
}

void frmhladanie::prehrat_Click() {
    const QString kluc = selectedKey();
    if (kluc.isEmpty())
        return;
    ui::sendToExplorer(ui::command::hraj + kluc);
}

void frmhladanie::info_o_subore_Click() {
    ui::openWindow(ui::window_name::frminfo, this, selectedKey(), ui::Opening::modal);
}

void frmhladanie::upravit_playlist_Click() {
    ui::openWindow(ui::window_name::frmplejlist, nullptr, selectedKey(), ui::Opening::modeless);
}

void frmhladanie::zorad(bool zostupne) {
    // Stored before the test below, so an order chosen while the list is disabled, as after a
    // search without results, still applies to the next listing.
    descending_ = zostupne;
    if (!Lview->isEnabled())
        return;
    results->sort(zostupne);
    // Takes the row at the top of the visible area, which is the first result only if the list is
    // scrolled to its start.
    const QModelIndex prvy = Lview->indexAt(QPoint(0, 0));
    Lview->setCurrentIndex(prvy);
    // Called directly because the current index may be the same as before the sort. No signal
    // would come then, although the row can now hold another file.
    Lview_ItemClick(prvy);
}

void frmhladanie::keepSelectionShown(bool keep) {
    QPalette pal = Lview->palette();
    // The inactive colours apply while another window has the focus. Copying the active ones keeps
    // the selected result visible there; base and text colours make the selection vanish, which
    // suits the row that only says nothing was found.
    pal.setColor(QPalette::Inactive, QPalette::Highlight,
                 keep ? pal.color(QPalette::Active, QPalette::Highlight) : pal.color(QPalette::Base));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                 keep ? pal.color(QPalette::Active, QPalette::HighlightedText) : pal.color(QPalette::Text));
    Lview->setPalette(pal);
}

void frmhladanie::Lview_OLEStartDrag() {
    if (selectedKey().isEmpty())
        return;
    // These two shared texts name the source of the drag while it lasts. They are set only when a
    // result is selected, and Lview_OLECompleteDrag() clears them at the end of the drag, so they
    // cannot describe a later one.
    ui::tahane_z_okna = QStringLiteral("vrbalinfrmhladanie");
    ui::tahane_z_prvku = QStringLiteral("Lview");
}

void frmhladanie::Lview_OLECompleteDrag() {
    ui::tahane_z_okna.clear();
    ui::tahane_z_prvku.clear();
}

} // namespace di3::search
