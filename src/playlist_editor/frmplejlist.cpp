#include "playlist_editor/frmplejlist.h"

#include "core/editor_items.h"
#include "playlist_editor/editor_work.h"
#include "ui/chrome.h"
#include "ui/colors.h"
#include "ui/command_channel.h"
#include "ui/controls.h"
#include "ui/hidden_field.h"
#include "ui/image_control.h"
#include "ui/list_scroll_bar.h"
#include "ui/okna.h"
#include "ui/status_line.h"
#include "ui/styl.h"
#include "ui/zahlavie.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QTreeWidget>

#include <tuple>

namespace di3::playlist_editor {

namespace {

const QString tagPrefix = QStringLiteral("vrbalinfrmplejlist");

// The smallest number no open editor carries. Counting the open editors instead, as a first design did,
// gives a new window the number of one still open once an editor below it has closed; two windows with
// one tag would take a drag between them for a move inside the target.
int freeNumber() {
    QSet<int> obsadene;
    for (QWidget* w : ui::windowsWithTagPrefix(tagPrefix))
        obsadene.insert(ui::windowTag(w).mid(tagPrefix.size()).toInt());
    int n = 1;
    while (obsadene.contains(n))
        ++n;
    return n;
}

} // namespace

frmplejlist::frmplejlist(QWidget* vlastnik, const platform::Settings& nastavenia, platform::FileSystem& fs)
    : QWidget(vlastnik, Qt::Window | Qt::FramelessWindowHint)
    , nastavenia_(nastavenia)
    , fs_(fs)
    , work_(new EditorWork(this)) {
    setObjectName(ui::window_name::frmplejlist);
    setFixedWidth(265);
    resize(265, 269);
    makeControls();
    makeMenu();
    connectList();
    connectKeys();
    Form_Load();
}

// A worker still running stops before the window's state goes.
frmplejlist::~frmplejlist() {
    work_->cancel();
}

bool frmplejlist::busy() const {
    return work_->running();
}

void frmplejlist::stopWork() {
    work_->cancel();
    unsetCursor();
}

void frmplejlist::makeControls() {
    std::tie(PicZahlavie, IZavri) =
        ui::makeTitleBar(this, QStringLiteral("PicZahlavie"), QStringLiteral("IZavri"), 265, ui::Tlacidla::len_lave,
                           ui::Tlacidla::len_lave, [this] { close(); });
    lblplejlist = ui::makeLabel(this, QStringLiteral("lblplejlist"), QPoint(4, 20));
    lblplejlist->resize(253, 13);
    lblpočet = ui::makeLabel(this, QStringLiteral("lblpočet"), QPoint(4, 32));

    Lview = ui::makeControl<QTreeWidget>(this, QStringLiteral("Lview"), QRect(4, 48, 257, 201));
    Lview->setColumnCount(1);
    Lview->setHeaderLabels({QStringLiteral("položky")});
    Lview->header()->setSectionsClickable(false);
    Lview->header()->setStretchLastSection(true);
    Lview->setRootIsDecorated(false);
    Lview->setUniformRowHeights(true);
    Lview->setFont(ui::arial(ui::px8p25));
    Lview->setFrameShape(QFrame::Box);
    Lview->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Lview->setSelectionMode(QAbstractItemView::SingleSelection);
    Lview->viewport()->setAcceptDrops(true);
    ui::setListColours(Lview);
    scrollBar = new ui::ListScrollBar(Lview);

    const ui::StatusLine riadok = ui::makeStatusLine(this, QRect(4, 252, 256, 13), QPoint(4, 252));
    lblbar = riadok.lblbar;
    lblpokus = riadok.lblpokus;
    txtodkaz = new ui::HiddenField(ui::field_name::txtodkaz, this);
    connect(txtodkaz, &ui::HiddenField::zmena, this, &frmplejlist::txtodkaz_Change);
}

void frmplejlist::Form_Load() {
    // The number goes into the title and the tag, which other windows and drags go by.
    windowNumber = freeNumber();
    ui::registerWindow(this, tagPrefix + QString::number(windowNumber));
    ui::aplikuj_vzhlad(this, PicZahlavie, u" Editor playlistov " + QString::number(windowNumber), IZavri, nullptr, false);
    ui::skinMenu(menu1);
    zmena = false;
    ui::centerOnExplorer(this);
}

QString frmplejlist::cesta_odkazu(const QString& kluc) const {
    return core::cesta_odkazu(fs_, kluc, priecinok());
}

} // namespace di3::playlist_editor
