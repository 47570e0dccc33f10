// The explorer's controls at their design positions (pixels of the client area).
#include "explorer/frmprieskumnik.h"

#include "ui/chrome.h"
#include "ui/controls.h"
#include "ui/obrazok.h"
#include "ui/pismo.h"
#include "ui/skrytepole.h"
#include "ui/zahlavie.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTimer>
#include <QTreeWidget>

namespace di3::explorer {

namespace {

QTreeWidget* strom_ovladac(QWidget* rodic, const QString& meno, QRect poloha) {
    auto* t = ui::make_control<QTreeWidget>(rodic, meno, poloha);
    t->setHeaderHidden(true);
    t->setColumnCount(1);
    t->setFont(ui::arial(ui::px_8_25));
    t->setFrameShape(QFrame::Box);
    t->setRootIsDecorated(true);
    t->setIndentation(16);
    t->setUniformRowHeights(true);
    t->setIconSize(QSize(16, 16));
    return t;
}

ui::Obrazok* tlacidlo(QWidget* rodic, const QString& meno, int x, const QString& kluc, const QString& tip) {
    auto* o = ui::make_control<ui::Obrazok>(rodic, meno, QRect(x, 20, 18, 18));
    o->nastav(kluc);
    o->setToolTip(tip);
    return o;
}

} // namespace

void frmPrieskumnik::vytvor_ovladace() {
    const ui::TitleBar zahlavie =
        ui::make_title_bar(this, QStringLiteral("Zahlavie"), QStringLiteral("Ikoniec"), 449, ui::Tlacidla::lubovolne,
                           ui::Tlacidla::len_lave, [this] { close(); });
    Zahlavie = zahlavie.bar;
    Ikoniec = zahlavie.close;
    Iminim = ui::make_control<ui::Obrazok>(Zahlavie, QStringLiteral("Iminim"), QRect(0, 1, 15, 15));

    Drive1 = ui::make_control<QComboBox>(this, QStringLiteral("Drive1"), QRect(4, 20, 141, 22));
    Drive1->setFont(ui::arial(ui::px_8_25));
    strom = strom_ovladac(this, QStringLiteral("strom"), QRect(4, 44, 201, 377));
    Medzera = ui::make_control<ui::Obrazok>(this, QStringLiteral("Medzera"), QRect(205, 44, 3, 377));
    Medzera->setCursor(Qt::SplitHCursor);
    Tview = strom_ovladac(this, QStringLiteral("Tview"), QRect(208, 44, 241, 377));
    // The drag bar is created last so that it can lie over both panes.
    Obdlznik = ui::make_control<QWidget>(this, QStringLiteral("Obdlznik"), QRect(205, 44, 2, 377));
    Obdlznik->hide();

    lblbar = ui::make_label(this, QStringLiteral("lblbar"), QPoint(4, 424), ui::arial(ui::px_8_25));
    lblbar->resize(445, 13);

    txtodkaz = new ui::SkrytePole(QStringLiteral("txtodkaz"), this);
    txtPath = new ui::SkrytePole(QStringLiteral("txtPath"), this);
    txtsubor = new ui::SkrytePole(QStringLiteral("txtsubor"), this);
    txtPrehladavaj = new ui::SkrytePole(QStringLiteral("txtPrehladavaj"), this);
}

void frmPrieskumnik::vytvor_hraca() {
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(250);

    Image1 = tlacidlo(this, QStringLiteral("Image1"), 148, QStringLiteral("play1"), QStringLiteral("Prehrať"));
    Image3 = tlacidlo(this, QStringLiteral("Image3"), 168, QStringLiteral("pause2"), QStringLiteral("Pauza"));
    Image2 = tlacidlo(this, QStringLiteral("Image2"), 188, QStringLiteral("stop2"), QStringLiteral("Stop"));
    Image4 = tlacidlo(this, QStringLiteral("Image4"), 208, QStringLiteral("prev2"), QStringLiteral("Predchádzajúci"));
    Image5 = tlacidlo(this, QStringLiteral("Image5"), 228, QStringLiteral("next2"), QStringLiteral("Nesledovný"));

    PicHlas = ui::make_control<QWidget>(this, QStringLiteral("PicHlas"), QRect(248, 20, 5, 21));
    PicHlas->setToolTip(QStringLiteral("Hlasitosť"));
    lblnapis = ui::make_label(this, QStringLiteral("lblnapis"), QPoint(256, 20), ui::arial(ui::px_6_75));
    lblnapis->resize(317, 12);
    PicProgres = ui::make_control<QWidget>(this, QStringLiteral("PicProgres"), QRect(256, 36, 149, 5));
    PicProgres->setToolTip(QStringLiteral("Ukazovateľ priebehu"));
    PicProgres->setAutoFillBackground(true);
    // The time box lies over the end of the information line.
    PicČas = ui::make_control<QWidget>(this, QStringLiteral("PicČas"), QRect(404, 20, 49, 21));
    lblušielčas = ui::make_label(PicČas, QStringLiteral("lblušielčas"), QPoint(4, 0), ui::arial(ui::px_6_75, true));
    lblčas = ui::make_label(PicČas, QStringLiteral("lblčas"), QPoint(4, 12), ui::arial(ui::px_6_75, true));
    lblčas->setToolTip(QStringLiteral("Celkový čas titulu"));
}

} // namespace di3::explorer
