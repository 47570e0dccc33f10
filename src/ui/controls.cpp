/*
 * Makes the labels and skinned buttons of the windows and places windows on the screen. A skinned
 * button is two sibling widgets, an ImageControl that takes the mouse and a caption label lying
 * over it, both owned by the parent. makeButton returns the ImageControl, so moving or hiding that
 * one leaves the caption behind.
 */
#include "ui/controls.h"

#include "ui/image_control.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <algorithm>

namespace di3::ui {

QLabel* makeLabel(QWidget* parent, const QString& name, QPoint pos, const QFont& font) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFont(font);
    l->setTextFormat(Qt::PlainText);
    l->move(pos);
    return l;
}

ImageControl* makeButton(QWidget* parent, const QString& name, const QString& text, int x, int y) {
    QLabel* l = makeLabel(parent, u"lbl" + name);
    l->setText(text);
    l->adjustSize();
    // The caption is measured first because the width comes from it: a caption 40 wide gives a
    // button 48 wide, with 4 pixels on either side.
    auto* b = makeControl<ImageControl>(parent, name, QRect(x, y, l->width() + 8, 21));
    b->setImage(QStringLiteral("buton1"));
    b->makePushButton(text);
    l->move(x + 4, y + (21 - l->height()) / 2);
    // The caption covers the button, so without this a click on the text would not reach the image
    // below.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The image was created after the label and would otherwise lie over it.
    l->raise();
    QObject::connect(b, &ImageControl::pressed, b, [b](Qt::MouseButton t) {
        if (t == Qt::LeftButton)
            b->setImage(QStringLiteral("buton2"));
    });
    QObject::connect(b, &ImageControl::released, b, [b](Qt::MouseButton t) {
        if (t == Qt::LeftButton)
            b->setImage(QStringLiteral("buton1"));
    });
    return b;
}

void scrollCaption(QLabel* label) {
    const QString t = label->text();
    // front() needs a character, so an empty caption is left alone. "abc" becomes "bca", and as
    // many steps as there are characters bring the text round again.
    if (!t.isEmpty())
        label->setText(t.mid(1) + t.front());
}

void centerOn(QWidget* window, const QWidget* owner) {
    const QRect around =
        owner ? owner->window()->frameGeometry() : QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint centred = around.center() - QPoint(window->width() / 2, window->height() / 2);
    // An owner near the screen's edge would put part of the window off the screen: it is moved back onto
    // the screen that shows the owner's centre, as far as it fits.
    const QScreen* screen = QGuiApplication::screenAt(around.center());
    // screenAt gives null when the centre lies on no screen, as with an owner dragged mostly out
    // of view.
    if (!screen)
        screen = owner ? owner->window()->screen() : QGuiApplication::primaryScreen();
    const QRect free = screen ? screen->availableGeometry() : QRect();
    if (free.isEmpty()) {
        window->move(centred);
        return;
    }
    const QSize size = window->frameGeometry().size();
    // QRect::right() is the last pixel inside, hence the + 1. On a screen 1920 wide, a window 400
    // wide centred at x 1700 moves back to 1520. The outer max wins when the window is larger than
    // the screen, so its top left corner stays visible.
    window->move(std::max(free.left(), std::min(centred.x(), free.right() + 1 - size.width())),
                 std::max(free.top(), std::min(centred.y(), free.bottom() + 1 - size.height())));
}

} // namespace di3::ui
