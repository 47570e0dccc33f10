/*
 * Builds the player's controls at fixed pixel positions inside a given window and keeps plain
 * pointers to them. The window is their Qt parent, directly or through the time box, and so
 * deletes them; the pointers must not be used after it is gone. The constructor makes everything
 * but the transport buttons, which are added one at a time, and the time box is widened as a
 * separate step.
 */
#include "playback/playerstrip.h"

#include "ui/bar_control.h"
#include "ui/controls.h"
#include "ui/image_control.h"

#include <QLabel>
#include <QTimer>

namespace di3::playback {

PlayerStrip::PlayerStrip(QWidget* okno_)
    : okno(okno_) {
    Timer1 = new QTimer(okno);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Four ticks a second once started; the timer is not started here.
    Timer1->setInterval(250);

    PicHlas = ui::makeControl<ui::BarControl>(okno, QStringLiteral("PicHlas"), QRect(248, 20, 5, 21));
    PicHlas->setToolTip(QStringLiteral("Hlasitosť"));
    PicHlas->setAccessibleName(PicHlas->toolTip());
    lblnapis = ui::makeLabel(okno, QStringLiteral("lblnapis"), QPoint(256, 20), ui::arial(ui::px6p75));
    // From x = 256 this reaches 573, past the time box at 404. The box is made later, and Qt
    // stacks later siblings on top, so it covers the text there.
    lblnapis->resize(317, 12);
    PicProgres = ui::makeControl<ui::BarControl>(okno, QStringLiteral("PicProgres"), QRect(256, 36, 149, 5));
    PicProgres->setToolTip(QStringLiteral("Ukazovateľ priebehu"));
    PicProgres->setAccessibleName(PicProgres->toolTip());
    PicProgres->setAutoFillBackground(true);
    // The time box lies over the end of the information line.
    PicČas = ui::makeControl<QWidget>(okno, QStringLiteral("PicČas"), QRect(404, 20, 49, 21));
    lblušielčas = ui::makeLabel(PicČas, QStringLiteral("lblušielčas"), QPoint(4, 0), ui::arial(ui::px6p75, true));
    lblušielčas->setToolTip(QStringLiteral("Aktuálne prehrávaný čas"));
    lblčas = ui::makeLabel(PicČas, QStringLiteral("lblčas"), QPoint(4, 12), ui::arial(ui::px6p75, true));
    lblčas->setToolTip(QStringLiteral("Celkový čas titulu"));
}

ui::ImageControl* PlayerStrip::addButton(const QString& meno, int x, const QString& pusteny, const QString& stlaceny,
                                          const QString& tip) {
    auto* o = ui::makeControl<ui::ImageControl>(okno, meno, QRect(x, 20, 18, 18));
    o->setImage(pusteny);
    o->setToolTip(tip);
    o->makePushButton(tip);
    // The handlers hold their own copies of the image names, so the caller's strings may go. The
    // button is also the context object, which ends both connections when it is destroyed.
    QObject::connect(o, &ui::ImageControl::pressed, o, [o, stlaceny] { o->setImage(stlaceny); });
    QObject::connect(o, &ui::ImageControl::released, o, [o, pusteny] { o->setImage(pusteny); });
    return o;
}

void PlayerStrip::widenTimeBox() {
    QPalette pal = PicČas->palette();
    pal.setColor(QPalette::Window, okno->palette().color(QPalette::Window));
    PicČas->setPalette(pal);
    PicČas->setAutoFillBackground(true);
    // In a window 600 wide the box at x = 404 becomes 196 wide. The width and colour are read
    // once, so the window needs its final size and palette before this call.
    PicČas->resize(okno->width() - PicČas->x(), PicČas->height());
}

} // namespace di3::playback
