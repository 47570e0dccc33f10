// The splitter between the folder tree and the file list. While it is dragged only the bar Obdlznik
// moves; the panes change once, on the release. Each pane keeps about 100 pixels.
#include "explorer/frmprieskumnik.h"

#include "ui/image_control.h"
#include "ui/rounding.h"

#include <QTreeWidget>

namespace di3::explorer {

void frmPrieskumnik::connectSplitter() {
    connect(Medzera, &ui::ImageControl::pressed, this, &frmPrieskumnik::Medzera_MouseDown);
    connect(Medzera, &ui::ImageControl::moved, this, &frmPrieskumnik::Medzera_MouseMove);
    connect(Medzera, &ui::ImageControl::released, this, &frmPrieskumnik::Medzera_MouseUp);
}

// The press point inside Medzera is kept as the grab offset. Medzera itself stays put during the
// drag, so later positions are measured from the same origin.
void frmPrieskumnik::Medzera_MouseDown(Qt::MouseButton tlacidlo, QPointF poloha) {
    if (tlacidlo != Qt::LeftButton)
        return;
    medzera_x = ui::roundToInt(poloha.x());
    Obdlznik->show();
    Obdlznik->raise();
}

void frmPrieskumnik::Medzera_MouseMove(Qt::MouseButtons tlacidla, QPointF poloha) {
    if (!(tlacidla & Qt::LeftButton))
        return;
    // Grabbed at 1 and dragged to 41 with Medzera at 205, the bar goes to 41 - 1 + 205 = 245.
    // Outside the limits it stays at its last accepted place.
    const double kandidat = poloha.x() - medzera_x + Medzera->x();
    if (strom->x() + 100 < kandidat && kandidat < width() - 100)
        Obdlznik->move(ui::roundToInt(kandidat), Obdlznik->y());
}

void frmPrieskumnik::Medzera_MouseUp(Qt::MouseButton tlacidlo, QPointF poloha) {
    if (tlacidlo != Qt::LeftButton)
        return;
    // From here medzera_x holds the shift, not the grab offset. With strom at 4 and Medzera at
    // 205, a shift of -151 is cut to 104 - 205 = -101.
    medzera_x = ui::roundToInt(poloha.x() - medzera_x);
    if (Medzera->x() + medzera_x < strom->x() + 100)
        medzera_x = strom->x() + 100 - Medzera->x();
    if (Medzera->x() + medzera_x > width() - 100)
        medzera_x = width() - 100 - Medzera->x();
    // Medzera moves first, since both panes are laid out from its new place.
    Medzera->move(Medzera->x() + medzera_x, Medzera->y());
    strom->resize(Medzera->x() - strom->x(), strom->height());
    Tview->move(Medzera->x() + Medzera->width(), Tview->y());
    Tview->resize(width() - Tview->x() - 5, Tview->height());
    Obdlznik->hide();
}

} // namespace di3::explorer
