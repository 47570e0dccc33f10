// The scan of a folder tree: the walk and the filter on their own thread, the listing here in one hand-over,
// the progress panel with its phase texts and its stop button.
#include "search/frmhladanie.h"

#include "search/background_scan.h"
#include "search/result_model.h"
#include "search/result_view.h"
#include "ui/image_control.h"
#include "ui/list_scroll_bar.h"
#include "ui/rounding.h"

#include <QLabel>
#include <QTimer>

#include <algorithm>

namespace di3::search {

void frmhladanie::hladaj_v_adresari(const QString& priecinok) {
    PicInfo->move((width() - PicInfo->width()) / 2, (height() - PicInfo->height()) / 2);
    Label1->setText(QStringLiteral("Prebieha prehľadávanie adresára"));
    Lview->hide();
    PicInfo->show();
    PicInfo->raise();
    phase_ = 1;
    prerusit = false;
    scrollBar->hide();
    scan_ = std::make_unique<BackgroundScan>(
        fs_, priecinok,
        [this](int) {
            Label1->setText(QStringLiteral("Prebieha spracovanie súborov"));
            phase_ = 2;
            Q_EMIT phaseStarted(2);
        },
        [this](core::ScanOutcome vysledok, core::NameRanks poradie) {
            walkDone(std::move(vysledok), std::move(poradie));
        },
        this);
    Q_EMIT phaseStarted(1);
}

void frmhladanie::walkDone(core::ScanOutcome vysledok, core::NameRanks poradie) {
    // A stop that came too late for the walk and the filter stops the listing.
    const bool stopLeft = scan_->stopRequested();
    scan_.reset();
    showCounts(vysledok.count);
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
    prerusit = stopLeft;
    phase_ = 3;
    Label1->setText(QStringLiteral("Prebieha výpis súborov"));
    matches_ = std::move(vysledok.matches);
    ranks_ = std::move(poradie);
    QTimer::singleShot(0, this, &frmhladanie::listDone);
    Q_EMIT phaseStarted(3);
}

// Phase 3: the matches go to the hidden list in the walk's order in one hand-over, sorted while it is still
// hidden, so the list lays its rows out once; their items are made when the list shows them. A stop left from
// the filter, or one made as the listing starts, keeps the first match.
void frmhladanie::listDone() {
    if (phase_ != 3)
        return;
    const qsizetype listed = prerusit ? std::min<qsizetype>(1, matches_.size()) : matches_.size();
    results->show(std::exchange(matches_, {}), listed, std::exchange(ranks_, {}), descending_);
    Lview->show();
    if (results->rowCount() > 0) {
        // The list was emptied for this scan, so its first visible item is the first in sort order.
        const QModelIndex first = results->index(0);
        Lview->scrollToTop();
        Lview->setCurrentIndex(first);
        scrollBar->pocet_poloziek = results->rowCount();
        const int rowHeight = std::max(1, Lview->sizeHintForRow(0));
        scrollBar->riadkov_na_stranu = ui::roundToInt(double(Lview->height()) / rowHeight);
        scrollBar->nastav_posuvnik(ui::ListScrollBar::WhenAllFit::leave);
        Lview_ItemClick(first);
        info_o_subore->setEnabled(true);
        uloz_playlist->setEnabled(true);
        Lview->setEnabled(true);
        keepSelectionShown(true);
        Lview->setFocus();
    } else {
        Lview->setEnabled(false);
        results->showNone(QStringLiteral("neboli nájdené žiadne súbory"));
        keepSelectionShown(false);
    }
    PicInfo->hide();
    phase_ = 0;
    Q_EMIT scanEnded();
    if (std::exchange(again_, false))
        Form_Activate();
}

void frmhladanie::stopScan() {
    scan_.reset();
    matches_ = {};
    ranks_ = {};
    phase_ = 0;
    again_ = false;
}

void frmhladanie::Istop_MouseDown() {
    Istop->setImage(QStringLiteral("Istop2"));
    requestStop();
}

void frmhladanie::requestStop() {
    prerusit = true;
    if (scan_)
        scan_->stop();
}

void frmhladanie::Istop_MouseUp() {
    Istop->setImage(QStringLiteral("Istop1"));
}

} // namespace di3::search
