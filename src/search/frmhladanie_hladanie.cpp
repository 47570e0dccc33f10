// The scan of a folder tree: the walk and the filter on their own thread, the listing here in time slices,
// the progress panel with its phase texts and its stop button.
#include "search/frmhladanie.h"

#include "search/background_scan.h"
#include "search/result_model.h"
#include "search/result_view.h"
#include "ui/image_control.h"
#include "ui/list_scroll_bar.h"
#include "ui/rounding.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>

#include <algorithm>

namespace di3::search {

namespace {

constexpr qint64 list_slice_ms = 10; // the listing lets window events run at least this often

} // namespace

void frmhladanie::hladaj_v_adresari(const QString& priecinok) {
    PicInfo->move((width() - PicInfo->width()) / 2, (height() - PicInfo->height()) / 2);
    Label1->setText(QStringLiteral("Prebieha prehľadávanie adresára"));
    Lview->hide();
    PicInfo->show();
    PicInfo->raise();
    phase_ = 1;
    prerusit = false;
    posuvnik->hide();
    scan_ = std::make_unique<BackgroundScan>(
        fs_, priecinok,
        [this](int) {
            Label1->setText(QStringLiteral("Prebieha spracovanie súborov"));
            phase_ = 2;
            Q_EMIT phaseStarted(2);
        },
        [this](core::ScanOutcome vysledok, core::NameRanks poradie) {
            walk_done(std::move(vysledok), std::move(poradie));
        },
        this);
    Q_EMIT phaseStarted(1);
}

void frmhladanie::walk_done(core::ScanOutcome vysledok, core::NameRanks poradie) {
    // A stop that came too late for the walk and the filter stops the listing.
    const bool stop_left = scan_->stopRequested();
    scan_.reset();
    show_counts(vysledok.count);
    info_o_subore->setEnabled(false);
    uloz_playlist->setEnabled(false);
    if (vysledok.fileCount == 0) {
        PicInfo->hide();
        phase_ = 0;
        Q_EMIT scanEnded();
        if (std::exchange(again_, false))
            Form_Activate();
        return;
    }
    prerusit = stop_left;
    phase_ = 3;
    Label1->setText(QStringLiteral("Prebieha výpis súborov"));
    matches_ = std::move(vysledok.matches);
    ranks_ = std::move(poradie);
    listed_ = 0;
    QTimer::singleShot(0, this, &frmhladanie::list_slice);
    Q_EMIT phaseStarted(3);
}

// Phase 3: takes the matches for the hidden list in the walk's order, a slice at a time; a stop keeps what
// is taken so far. Their items are made when the list shows them.
void frmhladanie::list_slice() {
    if (phase_ != 3)
        return;
    QElapsedTimer slice;
    slice.start();
    // The stop is looked at after each item taken, so a stop left from the filter keeps the first one.
    while (listed_ < matches_.size()) {
        ++listed_;
        if (prerusit || ((listed_ & 0x3ff) == 0 && slice.elapsed() >= list_slice_ms))
            break;
    }
    if (prerusit || listed_ == matches_.size())
        list_done();
    else
        QTimer::singleShot(0, this, &frmhladanie::list_slice);
}

void frmhladanie::list_done() {
    // Sorted while still hidden: the list lays its rows out once.
    polozky->show(std::exchange(matches_, {}), listed_, std::exchange(ranks_, {}), descending_);
    Lview->show();
    if (polozky->rowCount() > 0) {
        // The list was emptied for this scan, so its first visible item is the first in sort order.
        const QModelIndex first = polozky->index(0);
        Lview->scrollToTop();
        Lview->setCurrentIndex(first);
        posuvnik->pocet_poloziek = polozky->rowCount();
        const int row_height = std::max(1, Lview->sizeHintForRow(0));
        posuvnik->riadkov_na_stranu = ui::roundToInt(double(Lview->height()) / row_height);
        posuvnik->nastav_posuvnik(ui::ListScrollBar::WhenAllFit::leave);
        Lview_ItemClick(first);
        info_o_subore->setEnabled(true);
        uloz_playlist->setEnabled(true);
        Lview->setEnabled(true);
        keep_selection_shown(true);
        Lview->setFocus();
    } else {
        Lview->setEnabled(false);
        polozky->showNone(QStringLiteral("neboli nájdené žiadne súbory"));
        keep_selection_shown(false);
    }
    PicInfo->hide();
    phase_ = 0;
    Q_EMIT scanEnded();
    if (std::exchange(again_, false))
        Form_Activate();
}

void frmhladanie::stop_scan() {
    scan_.reset();
    matches_ = {};
    ranks_ = {};
    phase_ = 0;
    again_ = false;
}

void frmhladanie::Istop_MouseDown() {
    Istop->setImage(QStringLiteral("Istop2"));
    request_stop();
}

void frmhladanie::request_stop() {
    prerusit = true;
    if (scan_)
        scan_->stop();
}

void frmhladanie::Istop_MouseUp() {
    Istop->setImage(QStringLiteral("Istop1"));
}

} // namespace di3::search
