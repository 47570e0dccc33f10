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

// Both panes are built here, so a change to the look or row height applies to the folder tree and
// the file list alike.
QTreeWidget* make_tree(QWidget* rodic, const QString& meno, QRect poloha) {
    auto* t = ui::make_control<QTreeWidget>(rodic, meno, poloha);
    t->setHeaderHidden(true);
    t->setColumnCount(1);
    t->setFont(ui::arial(ui::px_8_25));
    t->setFrameShape(QFrame::Box);
    t->setRootIsDecorated(true);
    t->setIndentation(16);
    // Qt then takes one row's height for all rows instead of measuring each, which holds only
    // while no item is taller than the others.
    t->setUniformRowHeights(true);
    t->setIconSize(QSize(16, 16));
    return t;
}

} // namespace

// Has to run before the connect_ methods, which use the pointers set here.
void frmPrieskumnik::make_controls() {
    std::tie(Zahlavie, Ikoniec) =
        ui::make_title_bar(this, QStringLiteral("Zahlavie"), QStringLiteral("Ikoniec"), 449, ui::Tlacidla::lubovolne,
                           ui::Tlacidla::len_lave, [this] { close(); });
    // A child of Zahlavie, so its position counts from the title bar's corner and the title bar
    // must exist first.
    Iminim = ui::make_control<ui::ImageControl>(Zahlavie, QStringLiteral("Iminim"), QRect(0, 1, 15, 15));

    Drive1 = ui::make_control<QComboBox>(this, QStringLiteral("Drive1"), QRect(4, 20, 141, 22));
    Drive1->setFont(ui::arial(ui::px_8_25));
    strom = make_tree(this, QStringLiteral("strom"), QRect(4, 44, 201, 377));
    // Fills the gap between the panes exactly: the tree ends at 4 + 201 = 205 and the list starts
    // at 205 + 3 = 208. Medzera_MouseUp keeps the three adjoining in the same way.
    Medzera = ui::make_control<ui::ImageControl>(this, QStringLiteral("Medzera"), QRect(205, 44, 3, 377));
    Medzera->setCursor(Qt::SplitHCursor);
    Tview = make_tree(this, QStringLiteral("Tview"), QRect(208, 44, 241, 377));
    // The drag bar is created last so that it can lie over both panes.
    Obdlznik = ui::make_control<QWidget>(this, QStringLiteral("Obdlznik"), QRect(205, 44, 2, 377));
    // Stays hidden until Medzera_MouseDown shows it for a drag.
    Obdlznik->hide();

    lblbar = ui::make_label(this, QStringLiteral("lblbar"), QPoint(4, 424), ui::arial(ui::px_8_25));
    lblbar->resize(445, 13);

    // These fields carry state between handlers: txtPath names the folder last listed, so clicking
    // it again does not list it twice, and a text in txtsubor enables the insert entries of both
    // menus.
    txtodkaz = new ui::HiddenField(ui::field_name::txtodkaz, this);
    txtPath = new ui::HiddenField(ui::field_name::txtPath, this);
    txtsubor = new ui::HiddenField(ui::field_name::txtsubor, this);
    txtPrehladavaj = new ui::HiddenField(ui::field_name::txtPrehladavaj, this);
}

} // namespace di3::explorer
