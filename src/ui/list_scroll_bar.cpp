/*
 * Keeps a drawn track, thumb and arrows in step with a list, in both directions. Dragging the
 * thumb or clicking the track goes through moveThumb(), which places the thumb and then scrolls
 * the list by the fraction reached. The arrows, the wheel and the keys scroll the list first and
 * the thumb is then set from its first visible row. scrollingList_ marks scrolling begun here, so
 * that it does not come back as a second thumb movement.
 */
#include "ui/list_scroll_bar.h"

#include "ui/colors.h"
#include "ui/image_control.h"
#include "ui/rounding.h"

#include <QAbstractItemView>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace di3::ui {

namespace {

constexpr int trackWidth = 13;
constexpr int firstDelayMs = 300;
constexpr int repeatMs = 50;

ImageControl* image(QWidget* parent, const QString& name, const QString& key = {}) {
    auto* i = new ImageControl(parent, key);
    i->setObjectName(name);
    return i;
}

} // namespace

ListScrollBar::ListScrollBar(QAbstractItemView* zoznam)
    : QObject(zoznam)
    , PicPosuv(image(zoznam->parentWidget(), QStringLiteral("PicPosuv")))
    , Ihore(image(PicPosuv, QStringLiteral("Ihore"), QStringLiteral("hornyhore1")))
    , Idole(image(PicPosuv, QStringLiteral("Idole"), QStringLiteral("hornydole1")))
    , Iposuv(image(PicPosuv, QStringLiteral("Iposuv"), QStringLiteral("iposuv")))
    , Timer1(new QTimer(this))
    , zoznam_(zoznam) {
    Timer1->setObjectName(QStringLiteral("Timer1"));
    PicPosuv->resize(trackWidth, zoznam->height());
    zoznam_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Needed for the track to be painted in the palette's Window colour, which layOut() sets.
    PicPosuv->setAutoFillBackground(true);

    connect(Iposuv, &ImageControl::pressed, this, &ListScrollBar::Iposuv_MouseDown);
    connect(Iposuv, &ImageControl::moved, this, &ListScrollBar::Iposuv_MouseMove);
    connect(PicPosuv, &ImageControl::pressed, this, &ListScrollBar::PicPosuv_MouseDown);
    connect(Ihore, &ImageControl::pressed, this, [this](Qt::MouseButton b) { arrowMouseDown(false, b); });
    connect(Idole, &ImageControl::pressed, this, [this](Qt::MouseButton b) { arrowMouseDown(true, b); });
    connect(Ihore, &ImageControl::released, this, [this](Qt::MouseButton b) { arrowMouseUp(false, b); });
    connect(Idole, &ImageControl::released, this, [this](Qt::MouseButton b) { arrowMouseUp(true, b); });
    connect(Timer1, &QTimer::timeout, this, &ListScrollBar::Timer1_Timer);
    // The wheel and the keys scroll the list itself; the thumb follows.
    connect(zoznam_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!scrollingList_)
            posuvnik_podla_zoznamu();
    });
    layOut();
}

// Also resets the thumb to a square under the up arrow and hides the bar, so after a new layout
// nastav_posuvnik() has to show it again and posuvnik_podla_zoznamu() to place the thumb.
void ListScrollBar::layOut() {
    const QRect l = zoznam_->geometry();
    PicPosuv->setGeometry(l.x() + l.width() - PicPosuv->width(), l.y(), PicPosuv->width(), l.height());
    const int w = PicPosuv->contentsRect().width();
    const int h = PicPosuv->contentsRect().height();
    Ihore->setGeometry(0, 0, w, w);
    Idole->setGeometry(0, h - w, w, w);
    Iposuv->setGeometry(0, w, w, w);
    Ihore->setImage(QStringLiteral("hornyhore1"));
    Idole->setImage(QStringLiteral("hornydole1"));
    QPalette pal = PicPosuv->palette();
    pal.setColor(QPalette::Window, qcolor(core::FarbaPalety::farba_posuvnika));
    PicPosuv->setPalette(pal);
    hide();
}

int ListScrollBar::innerTop() const {
    return Ihore->y() + Ihore->height();
}

int ListScrollBar::innerBottom() const {
    return Idole->y();
}

// Depends on the thumb's present height: on a track 13 wide and 200 high, a thumb of 32 leaves 187
// - 13 - 32 = 142.
int ListScrollBar::travel() const {
    return innerBottom() - innerTop() - Iposuv->height();
}

double ListScrollBar::step() const {
    const int rowsBeyond = pocet_poloziek - riadkov_na_stranu;
    // With 100 items, 20 to a page and a travel of 142, a row is 142 / 80 = 1.775 pixels. The test
    // keeps the division from a zero or negative count.
    return rowsBeyond > 0 ? double(travel()) / rowsBeyond : 0.0;
}

void ListScrollBar::nastav_posuvnik(WhenAllFit when_all_fit) {
    // With 20 rows to a page, 20 items still fit and 21 do not.
    if (pocet_poloziek < riadkov_na_stranu + 1) {
        if (when_all_fit == WhenAllFit::hide)
            hide();
        return;
    }
    const int t = travel();
    int height = roundToInt(double(riadkov_na_stranu) / pocet_poloziek * t);
    const int width = PicPosuv->contentsRect().width();
    // A long list would shrink the thumb to almost nothing; the track's width is its least height.
    height = std::max(height, width);
    Iposuv->resize(Iposuv->width(), height);
    PicPosuv->show();
    // The track lies over the list, so it has to be on top of it to be seen and clicked.
    PicPosuv->raise();
}

void ListScrollBar::hide() {
    setRepeatInterval(0);
    PicPosuv->hide();
}

bool ListScrollBar::shown() const {
    // Asks isHidden(), not isVisible(), so the bar counts as shown even while its window is not on
    // the screen.
    return !PicPosuv->isHidden();
}

void ListScrollBar::posun_zoznam(float zlomok, bool hore) {
    QAbstractItemModel* model = zoznam_->model();
    const int n = model ? model->rowCount(zoznam_->rootIndex()) : 0;
    if (n == 0)
        return;
    // Rows count from 1 here. With 100 items, 20 to a page and zlomok 0.5, i is 40 going up and 60
    // going down. EnsureVisible scrolls no further than it must, so a row above the view stops at
    // its top and one below at its bottom.
    int i = roundToInt(float(pocet_poloziek - riadkov_na_stranu) * zlomok);
    if (!hore)
        i += riadkov_na_stranu;
    // Fraction 0 going up gives row 0, which is raised to 1; the upper limit keeps the row inside
    // the model when the two counts differ.
    i = std::clamp(i, 1, std::min(pocet_poloziek, n));
    scrollingList_ = true;
    zoznam_->scrollTo(model->index(i - 1, 0, zoznam_->rootIndex()), QAbstractItemView::EnsureVisible);
    scrollingList_ = false;
}

void ListScrollBar::posuvnik_podla_zoznamu() {
    if (!shown())
        return;
    const QModelIndex first = zoznam_->indexAt(QPoint(0, 0));
    const int position = first.isValid() ? first.row() + 1 : 1;
    // With a step of 1.775, first visible row 41 puts the thumb at 1.775 * 40 + 13 = 84.
    placeThumb(step() * (position - 1) + innerTop());
}

void ListScrollBar::placeThumb(double top) {
    // std::clamp needs its upper limit no smaller than its lower one; the inner max sees to that
    // when the thumb is taller than its room.
    const int y = std::clamp(roundToInt(top), innerTop(), std::max(innerTop(), innerBottom() - Iposuv->height()));
    Iposuv->move(Iposuv->x(), y);
}

void ListScrollBar::moveThumb(Qt::MouseButtons tlacidla, double y) {
    if (!(tlacidla & Qt::LeftButton))
        return;
    // The thumb shifts by the pointer's distance from the grab point: grabbed at 5 with the
    // pointer now at 9, it goes down 4. The fraction below is taken after clamping, so it stays
    // between 0 and 1.
    placeThumb(y - uchop_ + Iposuv->y());
    // A thumb that fills the track has no travel: the list stays where it is.
    if (travel() <= 0)
        return;
    const float zlomok = float(Iposuv->y() - innerTop()) / float(travel());
    posun_zoznam(zlomok, y < uchop_);
}

// An arrow's step is one row of the list and the thumb follows. Moving the thumb by one step and the list
// after it would round a step of less than half a pixel (some 500 items and more) to no movement at all.
void ListScrollBar::oneRow(bool dole) {
    const QModelIndex first = zoznam_->indexAt(QPoint(0, 0));
    if (!first.isValid())
        return;
    const int last = zoznam_->model()->rowCount(zoznam_->rootIndex()) - 1;
    const int row = std::clamp(first.row() + (dole ? 1 : -1), 0, last);
    scrollingList_ = true;
    zoznam_->scrollTo(first.siblingAtRow(row), QAbstractItemView::PositionAtTop);
    scrollingList_ = false;
    // The flag held back the thumb during scrollTo(), so it is placed here, once.
    posuvnik_podla_zoznamu();
}

void ListScrollBar::Iposuv_MouseDown(Qt::MouseButton tlacidlo, QPointF poloha) {
    if (tlacidlo == Qt::LeftButton)
        uchop_ = roundToInt(poloha.y());
}

void ListScrollBar::Iposuv_MouseMove(Qt::MouseButtons tlacidla, QPointF poloha) {
    moveThumb(tlacidla, poloha.y());
}

void ListScrollBar::PicPosuv_MouseDown(Qt::MouseButton tlacidlo, QPointF poloha) {
    // Taking the thumb's top as the grab offset cancels it out in moveThumb(): with the thumb at
    // 84, a click at 120 gives 120 - 84 + 84 = 120, and counts as downwards because 120 is not
    // below 84.
    uchop_ = Iposuv->y();
    moveThumb(tlacidlo, poloha.y());
}

void ListScrollBar::arrowMouseDown(bool dole, Qt::MouseButton tlacidlo) {
    if (tlacidlo != Qt::LeftButton)
        return;
    (dole ? Idole : Ihore)->setImage(dole ? QStringLiteral("hornydole2") : QStringLiteral("hornyhore2"));
    smer_dole_ = dole;
    // The press itself scrolls nothing; the first row comes from the timer or from the release.
    setRepeatInterval(firstDelayMs);
}

void ListScrollBar::arrowMouseUp(bool dole, Qt::MouseButton tlacidlo) {
    // Releasing whichever button ends the repeat, before the left button is singled out.
    setRepeatInterval(0);
    if (tlacidlo != Qt::LeftButton)
        return;
    (dole ? Idole : Ihore)->setImage(dole ? QStringLiteral("hornydole1") : QStringLiteral("hornyhore1"));
    // The release adds a row of its own: held for 420 ms, an arrow scrolls at about 300, 350 and
    // 400 ms and once more when let go.
    oneRow(dole);
}

void ListScrollBar::Timer1_Timer() {
    if (Timer1->interval() == 0)
        return;
    oneRow(smer_dole_);
    // Only the first tick changes the pace; later ones leave the timer running as it is.
    if (Timer1->interval() == firstDelayMs)
        setRepeatInterval(repeatMs);
}

void ListScrollBar::setRepeatInterval(int ms) {
    Timer1->setInterval(ms);
    // A running QTimer with interval 0 fires on every pass of the event loop, so off needs an
    // explicit stop.
    if (ms == 0)
        Timer1->stop();
    else
        Timer1->start();
}

} // namespace di3::ui
