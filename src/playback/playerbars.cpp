/*
 * Turns mouse, keyboard and screen reader input on two bars into seeking and volume, and paints
 * their filled parts. An event filter on both bars takes over their painting and mouse events,
 * while requests from the bars' own signal arrive as values. Volume changes after start-up all
 * pass through one method that takes a pixel height, so the painting, the bar's value and the
 * player stay in step. The playing and seeking flags are references to the caller's variables,
 * which must outlive this object.
 */
#include "playback/playerbars.h"

#include "playback/mediaplayer.h"
#include "ui/bar_control.h"
#include "ui/colors.h"
#include "ui/rounding.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>

#include <cmath>

namespace di3::playback {

namespace {

// The whole part of fraction × 100, over 100: a fraction rounded down to hundredths.
double toHundredths(double podiel) {
    // For example 0.456 becomes 45.6, then 45, and returns 0.45.
    return std::floor(podiel * 100) / 100;
}

void pozadie(QWidget* bar) {
    // The unpainted part of both bars is the title bar's deep blue, so the red indicator stands out.
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, ui::qcolor(core::FarbaPalety::farba_zahlavia));
    bar->setPalette(pal);
    bar->setAutoFillBackground(true);
}

} // namespace

PlayerBars::PlayerBars(ui::BarControl* progres, ui::BarControl* hlas, MediaPlayer& mp, bool& prehrava, bool& posuva,
                       QObject* parent)
    : QObject(parent)
    , PicProgres(progres)
    , PicHlas(hlas)
    , mp_(mp)
    , prehrava_(prehrava)
    , posuva_(posuva) {
    PicProgres->installEventFilter(this);
    PicHlas->installEventFilter(this);
    PicHlas->setRange(0, 100, 5);
    PicProgres->setRange(0, -1, 5); // nothing plays
    connect(PicProgres, &ui::BarControl::valueRequested, this, &PlayerBars::seekTo);
    connect(PicHlas, &ui::BarControl::valueRequested, this, &PlayerBars::volumeTo);
}

// The full rectangle is taken from the bar's size at this moment, so the bar needs its final size
// before the call. The player is set directly, so volumeChanged is not emitted.
void PlayerBars::zacni() {
    pozadie(PicProgres);
    pozadie(PicHlas);
    hlasitost_ = QRectF(0, 0, PicHlas->width(), PicHlas->height());
    PicHlas->update();
    PicHlas->setValue(100);
    mp_.setVolume(0);
    posuva_ = false;
}

// Y grows downwards, so the level is the distance from the bar's bottom. On a bar 21 pixels high,
// y = 10 gives level 11, 11 / 21 rounds down to 0.52, and the result is 0.52 * 4000 - 4000 =
// -1920. The height is a divisor and must be above 0.
int PlayerBars::hlasitost(double y, int vyska) {
    double uroven = vyska - y;
    if (uroven < 0)
        uroven = 1;
    if (uroven > vyska)
        uroven = vyska;
    const double podiel = toHundredths(uroven / vyska);
    return ui::roundToInt(podiel * 4000 - 4000);
}

void PlayerBars::nastav_hlasitost(double y) {
    // The rectangle is drawn from the bottom up to y, which gives it a negative height;
    // normalized() swaps the edges so that it can be filled and measured.
    hlasitost_ = QRectF(QPointF(0, PicHlas->height()), QPointF(PicHlas->width(), y)).normalized();
    PicHlas->update();
    const int hlas = hlasitost(y, PicHlas->height());
    // Maps -4000 to 0 back onto the bar's 0 to 100: -1920 gives 52.
    PicHlas->setValue((hlas + 4000) / 40.0);
    mp_.setVolume(hlas);
    Q_EMIT volumeChanged();
}

double PlayerBars::level() const {
    // Before zacni() has run, or while the bar has no height, the level counts as full; the height
    // test also guards the division.
    return hlasitost_ && PicHlas->height() > 0 ? hlasitost_->height() / PicHlas->height() : 1.0;
}

void PlayerBars::setLevel(double level) {
    volumeTo(std::clamp(level, 0.0, 1.0) * 100);
}

void PlayerBars::volumeTo(double percenta) {
    // A hair above the level, so that the rounding down to hundredths keeps the per cent asked for.
    const int vyska = PicHlas->height();
    // At 50 per cent of 21 pixels the level is 10.500001, which gives 0.50 and a volume of -2000.
    // At 100 per cent the excess is cut off by the limit in hlasitost().
    nastav_hlasitost(vyska - percenta / 100 * vyska - 1e-6);
}

// This updates the bar's range and value but leaves the painted rectangle alone; drawProgress()
// moves that.
void PlayerBars::showPosition(double poloha, double dlzka) {
    PicProgres->setRange(0, dlzka, 5);
    PicProgres->setValue(poloha);
}

// As a release of the left button over the bar at that position: only while something plays.
void PlayerBars::seekTo(double sekundy) {
    const double dlzka = mp_.duration();
    // The length is a divisor below, so an unknown or zero length ends the request here.
    if (!prehrava_ || dlzka <= 0)
        return;
    drawProgress(PicProgres->width() * sekundy / dlzka);
    PicProgres->setValue(sekundy);
    mp_.setCurrentPosition(sekundy);
}

void PlayerBars::drawProgress(double x) {
    priebeh_ = QRectF(QPointF(0, 0), QPointF(x, PicProgres->height())).normalized();
    PicProgres->update();
}

void PlayerBars::clearProgress() {
    priebeh_.reset();
    PicProgres->setRange(0, -1, 5);
    PicProgres->setValue(0);
    PicProgres->update();
}

// Any button raises the flag, even when nothing plays. PicProgres_MouseUp lowers it before its own
// checks, so an ignored release cannot leave it set.
void PlayerBars::PicProgres_MouseDown() {
    posuva_ = true;
}

// Dragging moves the painting alone; the player is asked to seek on release. The comparison is
// exact, so holding a second button as well stops the drawing.
void PlayerBars::PicProgres_MouseMove(Qt::MouseButtons tlacidla, double x) {
    if (tlacidla == Qt::LeftButton && prehrava_)
        drawProgress(x);
}

void PlayerBars::PicProgres_MouseUp(Qt::MouseButton tlacidlo, double x) {
    posuva_ = false;
    if (tlacidlo != Qt::LeftButton || !prehrava_)
        return;
    drawProgress(x);
    const int sirka = PicProgres->width();
    if (x < 0)
        x = 1;
    if (x > sirka)
        x = sirka;
    // Seconds per pixel times the pixel: on a bar 149 wide with a title of 298 seconds, x = 50
    // seeks to 100.
    mp_.setCurrentPosition(mp_.duration() / sirka * x);
}

void PlayerBars::PicHlas_MouseMove(Qt::MouseButtons tlacidla, double y) {
    if (tlacidla == Qt::LeftButton)
        nastav_hlasitost(y);
}

void PlayerBars::PicHlas_MouseUp(Qt::MouseButton tlacidlo, double y) {
    if (tlacidlo == Qt::LeftButton)
        nastav_hlasitost(y);
}

void PlayerBars::kresli(QWidget* bar, const std::optional<QRectF>& vypln) {
    // The background is already cleared by the widget's own fill.
    if (!vypln)
        return;
    QPainter p(bar);
    p.fillRect(*vypln, ui::qcolor(core::FarbaPalety::farba_ukazovatela));
}

bool PlayerBars::eventFilter(QObject* o, QEvent* e) {
    if (o != PicProgres && o != PicHlas)
        return false;
    if (e->type() == QEvent::Paint) {
        kresli(static_cast<QWidget*>(o), o == PicProgres ? priebeh_ : hlasitost_);
        // Returning true keeps the bar's own paint handler from running and drawing over this
        // rectangle.
        return true;
    }
    const auto* mys = dynamic_cast<QMouseEvent*>(e);
    // Events other than mouse events, such as keys, go on to the bar, which handles them itself.
    if (!mys)
        return false;
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    // Qt sends the second press of a double click as this type instead of a press, so it must
    // raise the seeking flag too.
    case QEvent::MouseButtonDblClick:
        if (o == PicProgres)
            PicProgres_MouseDown();
        return true;
    case QEvent::MouseMove:
        if (o == PicProgres)
            PicProgres_MouseMove(mys->buttons(), mys->position().x());
        else
            PicHlas_MouseMove(mys->buttons(), mys->position().y());
        return true;
    case QEvent::MouseButtonRelease:
        if (o == PicProgres)
            PicProgres_MouseUp(mys->button(), mys->position().x());
        else
            PicHlas_MouseUp(mys->button(), mys->position().y());
        return true;
    default:
        return false;
    }
}

} // namespace di3::playback
