#include "explorer/frmprieskumnik.h"

#include "core/media.h"
#include "explorer/parts.h"
#include "platform/filesystem.h"
#include "playback/builtinplayer.h"
#include "ui/chrome.h"
#include "ui/colors.h"
#include "ui/command_channel.h"
#include "ui/controls.h"
#include "ui/focus_frame.h"
#include "ui/image_control.h"
#include "ui/okna.h"
#include "ui/styl.h"
#include "ui/zahlavie.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QTreeWidget>

namespace di3::explorer {

using core::FarbaPalety;

frmPrieskumnik::frmPrieskumnik(const platform::Settings& nastavenia, platform::FileSystem& fs, QWidget* parent)
    : QWidget(parent), nastavenia_(nastavenia), fs_(fs) {
    setObjectName(QStringLiteral("frmPrieskumnik"));
    setWindowTitle(QStringLiteral("DI3 vozavidavuv"));
    ui::registerWindow(this, ui::explorerTag);
    setFixedSize(clientWidth, 462);
    makeControls();
    makeMenus();
    makePlayer();
    connectTitleBar();
    connectSplitter();
    connectTree();
    connectFileList();
    connectCommandField();
    connectKeys();
    connectOpening();
    attachExplorerParts(*this, fs_);
}

frmPrieskumnik::~frmPrieskumnik() = default;

void frmPrieskumnik::Form_Load() {
    // The icon table and the palette, before anything is drawn.
    core::inicializacia();
    // No system caption. (Qt's trees show no tool tips for cut-off texts: nothing to turn off.)
    ui::nastav_ramcek(this, false);
    // Window background, status-line text colour.
    ui::setWindowColours(this);
    QPalette pal = lblbar->palette();
    pal.setColor(QPalette::WindowText, ui::qcolor(FarbaPalety::farba_textu));
    lblbar->setPalette(pal);
    // Title bar and its two images.
    ui::setTitleBar(Zahlavie, QStringLiteral(" DI3 vozavidavuv"));
    ui::placeTitleBarImages(Zahlavie, Ikoniec, Iminim);
    // The toolkit's own controls in the skin's colours.
    ui::skinDriveList(Drive1);
    ui::skinScrollBars(strom);
    ui::skinScrollBars(Tview);
    for (QMenu* m : {prehrat, menuprestrom, tri})
        ui::skinMenu(m);
    // The splitter fills the gap between the panes exactly.
    medzera_x = 0;
    pal = Medzera->palette();
    pal.setColor(QPalette::Window, palette().color(QPalette::Window));
    Medzera->setPalette(pal);
    Medzera->setAutoFillBackground(true);
    Medzera->setGeometry(strom->x() + strom->width(), strom->y(), Tview->x() - (strom->x() + strom->width()),
                         strom->height());
    // The drag bar over it, hidden.
    Obdlznik->setGeometry(Medzera->x(), Medzera->y(), 2, Medzera->height());
    Obdlznik->setPalette(pal);
    Obdlznik->setAutoFillBackground(true);
    Obdlznik->hide();
    // Not playing.
    player->strip().prehrava = false;
    // The window ends 5 pixels below the status line.
    setFixedHeight(lblbar->y() + lblbar->height() + 5);
    // The file list reaches to 5 pixels from the right edge.
    Tview->resize(width() - 5 - Tview->x(), Tview->height());
    // Full volume.
    nastav_hlasitost();
    // Shown before the tree is filled; the first paint follows once the start-up has returned.
    ui::centerOn(this, nullptr);
    show();
    // The start drive in the tree.
    startingUp_ = true;
    chooseStartDrive();
    startingUp_ = false;
    // The external players' menu entries.
    findPlayers();
    // Not seeking; the time box reaches the right edge.
    player->strip().posuva = false;
    player->strip().widenTimeBox();
    // Every label in the text colour; the strip's timer runs.
    ui::colourLabels(this);
    ui::setUpKeyboardFocus(this);
    player->strip().Timer1->start();
}

void frmPrieskumnik::nastav_hlasitost() { player->nastav_hlasitost(); }

void frmPrieskumnik::chooseStartDrive() {
    Drive1->clear();
    {
        const QSignalBlocker ticho(Drive1);
        for (const platform::DriveInfo& d : fs_.drives())
            Drive1->addItem(fs_.driveText(d.letter));
    }
    zmena_disku = false;
    const int e = Drive1->findText(QStringLiteral("e:"), Qt::MatchStartsWith);
    // A machine without E: fares as with an E: that is not ready.
    if (e < 0) {
        driveError(QStringLiteral("e:"));
        return;
    }
    Drive1->setCurrentIndex(e);
    // Already showing E: no change was signalled, so show the drive directly.
    if (!zmena_disku)
        Drive1_Change();
}

void frmPrieskumnik::findPlayers() { player->findPlayers(); }

void frmPrieskumnik::Drive1_Change() {
    zmena_disku = true;
    nacitaj_disk();
}

void frmPrieskumnik::miminalizovat_Click() { showMinimized(); }

void frmPrieskumnik::zavri_Click() { close(); }

} // namespace di3::explorer
