/*
 * Builds the search window, lays out its header and decides when a scan may start. A folder
 * arrives as text in a hidden field and waits in requested_ until the window is activated.
 * Form_Activate() then compares it with the folder shown and either starts a scan or, while one
 * runs, stops that one and leaves again_ set, so that the end of the scan brings control back to
 * it. Closing and destroying the window both go through stopScan(), so no scan works on for a
 * window that is gone.
 */
#include "search/frmhladanie.h"

#include "search/background_scan.h"
#include "search/result_model.h"
#include "search/result_view.h"
#include "ui/chrome.h"
#include "ui/colors.h"
#include "ui/command_channel.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/hidden_field.h"
#include "ui/image_control.h"
#include "ui/list_scroll_bar.h"
#include "ui/menus.h"
#include "ui/okna.h"
#include "ui/path_label.h"
#include "ui/styl.h"
#include "ui/zahlavie.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>

#include <algorithm>
#include <tuple>

namespace di3::search {

using core::FarbaPalety;

frmhladanie::frmhladanie(const platform::Settings& nastavenia, platform::FileSystem& fs)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    , nastavenia_(nastavenia)
    , fs_(fs) {
    setObjectName(ui::window_name::frmhladanie);
    setWindowTitle(QStringLiteral("Prehľadávanie adresára"));
    ui::registerWindow(this, QStringLiteral("vrbalinfrmhladanie"));
    resize(sirka, vyska);
    txtodkaz = new ui::HiddenField(ui::field_name::txtodkaz, this);
    connect(txtodkaz, &ui::HiddenField::zmena, this, &frmhladanie::txtodkaz_Change);
    // The order of these calls matters: connectList() needs the list with its model, and
    // Form_Load() colours the controls and the menu, so both come after the calls that make them.
    makeControls();
    makeMenu();
    connectList();
    Form_Load();
}

frmhladanie::~frmhladanie() {
    // A window destroyed without a close event ends its scan here, while all its members still
    // exist. After a close this second call finds nothing left to stop.
    stopScan();
}

void frmhladanie::makeControls() {
    std::tie(PicZahlavie, Tlacitko) =
        ui::makeTitleBar(this, QStringLiteral("PicZahlavie"), QStringLiteral("Tlacitko"), sirka,
                           ui::Tlacidla::lubovolne, ui::Tlacidla::lubovolne, [this] { close(); });
    lbladresar = ui::makeControl<ui::PathLabel>(this, QStringLiteral("lbladresar"), QRect(4, 20, 301, 13));
    lbladresar->setFont(ui::arial(ui::px8p25));
    lbladresar->setTextFormat(Qt::PlainText);
    Label3 = ui::makeLabel(this, QStringLiteral("Label3"), QPoint(4, 32));
    Label3->resize(86, 14);
    Label3->setText(QStringLiteral("Počet súborov: "));
    lblpočet = ui::makeLabel(this, QStringLiteral("lblpočet"), QPoint(92, 32), font());

    Lview = ui::makeControl<ResultView>(this, QStringLiteral("Lview"), QRect(4, 48, 313, 309));
    results = new ResultModel(fs_, Lview);
    // The model has to be set before connectList() runs, because setModel() gives the view a new
    // selection model and connections to the earlier one would stay silent.
    Lview->setModel(results);
    Lview->setFont(ui::arial(ui::px8p25));
    Lview->setIconSize(QSize(16, 16));
    Lview->setFrameShape(QFrame::Box);
    Lview->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Lview->setSelectionMode(QAbstractItemView::SingleSelection);
    Lview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The list is only a source of drags: results can be copied out of it, and nothing can be
    // dropped on it.
    Lview->setDragEnabled(true);
    Lview->setDragDropMode(QAbstractItemView::DragOnly);
    Lview->setDefaultDropAction(Qt::CopyAction);
    Lview->header()->setStretchLastSection(false);
    Lview->header()->setSectionsClickable(false);
    Lview->header()->resizeSection(0, 260);
    Lview->hide();
    Lview->setAccessibleName(QStringLiteral("Nájdené súbory"));
    scrollBar = new ui::ListScrollBar(Lview);

    statusLine = ui::makeStatusLine(this, QRect(4, 356, 311, 14), QPoint(272, 32));

    PicInfo = ui::makeControl<QWidget>(this, QStringLiteral("PicInfo"), QRect(0, 0, 189, 45));
    PicInfo->setAutoFillBackground(true);
    PicInfo->hide();
    Label1 = ui::makeLabel(PicInfo, QStringLiteral("Label1"), QPoint(0, 0));
    Label1->resize(182, 14);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setText(QStringLiteral("Prebieha prehľadávanie adresára"));
    Istop = ui::makeControl<ui::ImageControl>(PicInfo, QStringLiteral("Istop"), QRect(76, 16, 30, 27));
    Istop->makePushButton(QStringLiteral("Zastaviť hľadanie"));
    // The stop takes effect when the button is pressed; the release only puts the first picture
    // back.
    connect(Istop, &ui::ImageControl::pressed, this, &frmhladanie::Istop_MouseDown);
    connect(Istop, &ui::ImageControl::released, this, &frmhladanie::Istop_MouseUp);
}

void frmhladanie::makeMenu() {
    menu1 = ui::makeMenu(this, QStringLiteral("menu1"));
    info_o_subore = ui::addEntry(menu1, QStringLiteral("info_o_subore"), QStringLiteral("info o súbore"));
    prehrat = ui::addEntry(menu1, QStringLiteral("prehrat"), QStringLiteral("prehrať"));
    upravit_playlist = ui::addEntry(menu1, QStringLiteral("upravit_playlist"), QStringLiteral("upraviť playlist"));
    uloz_playlist =
        ui::addEntry(menu1, QStringLiteral("uloz_playlist"), QStringLiteral("uložiť výsledok hľadania ako playlist"));
    zoradit = ui::addSubmenu(menu1, QStringLiteral("zoradit"), QStringLiteral("zoradiť"));
    vzostupne = ui::addEntry(zoradit, QStringLiteral("vzostupne"), QStringLiteral("vzostupne ( A-Z )"));
    zostupne = ui::addEntry(zoradit, QStringLiteral("zostupne"), QStringLiteral("zostupne ( Z-A )"));
    // Both entries need a result to work on, so they start disabled; listDone() enables them once
    // rows are listed, and walkDone() disables them again for each new outcome.
    info_o_subore->setEnabled(false);
    uloz_playlist->setEnabled(false);
    connect(info_o_subore, &QAction::triggered, this, &frmhladanie::info_o_subore_Click);
    connect(prehrat, &QAction::triggered, this, &frmhladanie::prehrat_Click);
    connect(upravit_playlist, &QAction::triggered, this, &frmhladanie::upravit_playlist_Click);
    connect(uloz_playlist, &QAction::triggered, this, &frmhladanie::uloz_playlist_Click);
    connect(vzostupne, &QAction::triggered, this, [this] { zorad(false); });
    connect(zostupne, &QAction::triggered, this, [this] { zorad(true); });
}

void frmhladanie::Form_Load() {
    ui::aplikuj_vzhlad(this, PicZahlavie, QStringLiteral(" Prehľadávanie adresára"), Tlacitko);
    Istop->setImage(QStringLiteral("Istop1"));
    QPalette pal = PicInfo->palette();
    pal.setColor(QPalette::Window, ui::qcolor(FarbaPalety::farba_zahlavia));
    pal.setColor(QPalette::WindowText, ui::qcolor(FarbaPalety::farba_nadpisu));
    PicInfo->setPalette(pal);
    statusLine.lblpokus->setFont(statusLine.lblbar->font());
    ui::colourLabels(this);
    // Label1 lies on PicInfo and needs its title colours, so its palette is set after
    // colourLabels() has gone over the window.
    Label1->setPalette(pal);
    ui::centerOnExplorer(this);
    scrollBar->layOut();
    ui::setListColours(Lview);
    ui::skinMenu(menu1);
}

bool frmhladanie::event(QEvent* e) {
    // The base class handles the event first, and its answer is returned unchanged: the activation
    // is only observed here, not consumed.
    const bool handled = QWidget::event(e);
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    return handled;
}

// The command is the folder to search, kept until the window is activated, as it is when it opens.
void frmhladanie::txtodkaz_Change() {
    // The handler empties the field itself below. If that signals another change, this test ends
    // the nested call before it could overwrite requested_ with an empty text.
    if (txtodkaz->text().isEmpty())
        return;
    requested_ = txtodkaz->text();
    txtodkaz->setText(QString());
}

// Runs at each activation and again after a scan that was interrupted by a request. A folder equal
// to the one shown is not searched again, so merely returning to the window leaves the results
// alone, even those of a stopped scan.
void frmhladanie::Form_Activate() {
    if (!ui::je_okno_nacitane(ui::window_name::frmprieskumnik))
        return;
    const QString priecinok = requested_;
    if (priecinok.isEmpty() || priecinok == lbladresar->text())
        return;
    // Never two scans at once: the running one stops, and this request is looked at again once it has ended.
    if (scanning()) {
        // walkDone() or listDone() takes this flag back and calls this method again. It then reads
        // requested_ afresh, so of several folders requested during one scan only the last is
        // searched.
        again_ = true;
        requestStop();
        return;
    }
    // The label is also the record of the folder last searched, against which the test above
    // compares the next request.
    lbladresar->setText(priecinok);
    layOutHeader();
    // No yield here: the scan runs beside the event loop, and a window closed inside a yield would be gone.
    results->clear();
    Lview_ItemClick({}); // nothing is selected now: the status line names nothing
    hladaj_v_adresari(priecinok);
}

// The width of the new text decides whether it fits beside the caption, so the header is laid out
// again after each change.
void frmhladanie::showCounts(const QString& text) {
    lblpočet->setText(text);
    layOutHeader();
}

// A folder too long for one line takes up to three, broken after its backslashes; counts too wide for the
// rest of their line go onto a line of their own below the caption. The list starts below them and keeps
// its bottom edge.
void frmhladanie::layOutHeader() {
    constexpr int line = 13;
    constexpr int mostLines = 3;
    // The height stays between 13 and 39 pixels, one to three lines, whatever the label answers.
    // With two lines it is 26, and the caption moves from 32 to 32 + 26 - 13 = 45.
    const int folder = std::clamp(lbladresar->heightForWidth(lbladresar->width()), line, mostLines * line);
    lbladresar->resize(lbladresar->width(), folder);
    const int captionTop = 32 + folder - line;
    Label3->move(Label3->x(), captionTop);
    lblpočet->adjustSize();
    // In the 320 pixel window the counts may end at 316 at most, so up to 224 pixels fit beside
    // the caption.
    const bool beside = 92 + lblpočet->width() <= width() - 4;
    lblpočet->move(beside ? QPoint(92, captionTop) : QPoint(Label3->x(), captionTop + Label3->height()));
    // With a two-line folder the list starts at 48 + 13 = 61, or at 75 when the counts take their
    // own line of 14. Its bottom stays at 357, so its height becomes 296 or 282.
    const int listTop = 48 + (captionTop - 32) + (beside ? 0 : Label3->height());
    const int listBottom = 48 + 309;
    if (Lview->y() != listTop) {
        Lview->setGeometry(Lview->x(), listTop, Lview->width(), listBottom - listTop);
        scrollBar->layOut();
    }
}

void frmhladanie::closeEvent(QCloseEvent* e) {
    // This waits for the scan's thread before the close goes on. It also sets phase_ to 0, so a
    // listDone() already queued by walkDone() returns without listing anything.
    stopScan();
    QWidget::closeEvent(e);
}

} // namespace di3::search
