// The explorer's controls at their design positions (pixels of the client area).
#include "explorer/frmprieskumnik.h"

#include "ui/chrome.h"
#include "ui/command_channel.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/hidden_field.h"
#include "ui/image_control.h"
#include "ui/zahlavie.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

#include <tuple>

namespace di3::explorer {

namespace {

// Both panes are built here so that they look alike. Uniform row heights spare Qt from measuring
// every row, which matters in folders with thousands of entries, and hold only while all rows are
// equally high.
QTreeWidget* makeTree(QWidget* rodic, const QString& meno, QRect poloha) {
    auto* t = ui::makeControl<QTreeWidget>(rodic, meno, poloha);
    t->setHeaderHidden(true);
    t->setColumnCount(1);
    t->setFont(ui::arial(ui::px8p25));
    t->setFrameShape(QFrame::Box);
    t->setRootIsDecorated(true);
    t->setIndentation(16);
    t->setUniformRowHeights(true);
    t->setIconSize(QSize(16, 16));
    return t;
}

} // namespace

// Runs before the menus and signal connections that use these pointers. The title bar comes first
// because Iminim is its child, placed in the bar's own coordinates.
void frmPrieskumnik::makeControls() {
    std::tie(Zahlavie, Ikoniec) =
        ui::makeTitleBar(this, QStringLiteral("Zahlavie"), QStringLiteral("Ikoniec"), 449, ui::Tlacidla::lubovolne,
                           ui::Tlacidla::len_lave, [this] { close(); });
    Iminim = ui::makeControl<ui::ImageControl>(Zahlavie, QStringLiteral("Iminim"), QRect(0, 1, 15, 15));

    Drive1 = ui::makeControl<QComboBox>(this, QStringLiteral("Drive1"), QRect(4, 20, 141, 22));
    Drive1->setFont(ui::arial(ui::px8p25));
    strom = makeTree(this, QStringLiteral("strom"), QRect(4, 44, 201, 377));
    // Medzera fills the gap between the panes exactly: the tree ends at 4 + 201 = 205, and 205 + 3
    // = 208 is where the list starts. Medzera_MouseUp keeps them touching.
    Medzera = ui::makeControl<ui::ImageControl>(this, QStringLiteral("Medzera"), QRect(205, 44, 3, 377));
    Medzera->setCursor(Qt::SplitHCursor);
    Tview = makeTree(this, QStringLiteral("Tview"), QRect(208, 44, 241, 377));
    // The drag bar is created last so that it can lie over both panes.
    Obdlznik = ui::makeControl<QWidget>(this, QStringLiteral("Obdlznik"), QRect(205, 44, 2, 377));
    Obdlznik->hide();

    lblbar = ui::makeLabel(this, QStringLiteral("lblbar"), QPoint(4, 424), ui::arial(ui::px8p25));
    lblbar->resize(445, 13);

    // These fields carry state as text: txtodkaz takes commands, txtPath holds the folder the list
    // shows, a non-empty txtsubor enables the tree's paste, and txtPrehladavaj holds the folder to
    // search.
    txtodkaz = new ui::HiddenField(ui::field_name::txtodkaz, this);
    txtPath = new ui::HiddenField(ui::field_name::txtPath, this);
    txtsubor = new ui::HiddenField(ui::field_name::txtsubor, this);
    txtPrehladavaj = new ui::HiddenField(ui::field_name::txtPrehladavaj, this);
}

} // namespace di3::explorer
