#pragma once

#include "core/folder_scan.h"
#include "ui/status_line.h"

#include <QModelIndex>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class QAction;
class QLabel;
class QMenu;

namespace di3::platform {
class FileSystem;
struct Settings;
} // namespace di3::platform

namespace di3::ui {
class HiddenField;
class ImageControl;
class ListScrollBar;
class Zahlavie;
} // namespace di3::ui

namespace di3::search {

class BackgroundScan;
class ResultModel;
class ResultView;

// The folder search window: finds every music file and playlist below the folder the explorer opens it
// with (the command in its field txtodkaz), lists them sorted by name, and lets the user play, inspect, edit,
// drag and save them. One window at most, modeless, without owner.
//
// A scan runs in three phases behind the progress panel PicInfo: the walk and the filter on a thread of
// their own (BackgroundScan), which also sorts the names found, the listing on the GUI thread in time
// slices; the stop button is answered at once in each. A request for another folder during a scan stops it
// and starts after it has ended; closing the window during a scan stops it before the window goes away.
//
// Controls carry their design names (also as objectName) and are public, like a form's, for the tests.
class frmhladanie : public QWidget {
    Q_OBJECT
public:
    frmhladanie(const platform::Settings& nastavenia, platform::FileSystem& fs);
    ~frmhladanie() override;

    static constexpr int sirka = 320;
    static constexpr int vyska = 373;

    ui::Zahlavie* PicZahlavie;
    ui::ImageControl* Tlacitko;
    QLabel* lbladresar;
    QLabel* Label3;
    QLabel* lblpočet;
    ResultView* Lview;
    ResultModel* results; // the items of Lview
    ui::ListScrollBar* scrollBar;
    ui::HiddenField* txtodkaz; // the command field: the folder to search
    ui::StatusLine statusLine; // lblbar and lblpokus
    QWidget* PicInfo;
    QLabel* Label1;
    ui::ImageControl* Istop;

    QMenu* menu1;
    QAction* info_o_subore;
    QAction* prehrat;
    QAction* upravit_playlist;
    QAction* uloz_playlist;
    QMenu* zoradit;
    QAction* vzostupne;
    QAction* zostupne;

    bool prerusit = false; // the stop flag of the listing phase (the walk and the filter keep their own)

    // Puts the counts of a scan into lblpočet, on their own line when they do not fit beside the caption.
    void showCounts(const QString& text);

    bool scanning() const { return phase_ != 0; }

Q_SIGNALS:
    // The progress panel shows the phase: 1 the walk, 2 the filter, 3 the listing.
    void phaseStarted(int phase);
    // A scan has ended (stopped or not) and the window is idle again.
    void scanEnded();

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void makeControls();
    void makeMenu();
    void Form_Load();
    void Form_Activate();
    void layOutHeader();
    void txtodkaz_Change();

    // The scan (frmhladanie_hladanie.cpp)
    void hladaj_v_adresari(const QString& priecinok);
    void walkDone(core::ScanOutcome vysledok, core::NameRanks poradie);
    void listDone();
    void stopScan(); // at once, for a window that goes away
    void Istop_MouseDown();
    void requestStop();
    void Istop_MouseUp();

    // The result list and its menu (frmhladanie_zoznam.cpp)
    void connectList();
    void Lview_ItemClick(const QModelIndex& polozka);
    void Lview_MouseDown(QPoint kde);
    void Lview_MouseUp(Qt::MouseButton tlacidlo, QPoint globalne);
    void prehrat_Click();
    void info_o_subore_Click();
    void upravit_playlist_Click();
    void zorad(bool zostupne);
    QString selectedKey() const;
    void keepSelectionShown(bool keep);
    void Lview_OLEStartDrag();
    void Lview_OLECompleteDrag();

    // Saving the results (frmhladanie_uloz.cpp)
    void uloz_playlist_Click();

    const platform::Settings& nastavenia_;
    platform::FileSystem& fs_;
    std::unique_ptr<BackgroundScan> scan_;
    core::ScanMatches matches_; // of the running scan, listed in phase 3
    core::NameRanks ranks_;     // of their names
    int phase_ = 0;           // 0 idle, else the running phase
    bool descending_ = false; // the sort order last chosen, kept for the next scans
    bool again_ = false;      // a request came during the scan: look at requested_ again after it
    QString requested_;       // the folder of the last request
};

} // namespace di3::search
