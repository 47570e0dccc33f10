#include "ui/zahlavie.h"

#include "ui/artwork.h"
#include "ui/fonts.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace di3::ui {

Zahlavie::Zahlavie(QWidget* parent)
    : QWidget(parent) {
    setFont(arial(px9p75, true));
    setAutoFillBackground(true);
}

void Zahlavie::setCaption(const QString& text) {
    text_ = text;
    update();
}

void Zahlavie::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, Artwork::obrazok(QStringLiteral("zahlavie"), size(), devicePixelRatioF()));
    p.setPen(palette().color(QPalette::WindowText));
    p.setFont(font());
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text_);
}

void Zahlavie::mousePressEvent(QMouseEvent* e) {
    followsMouse_ = false;
    if (e->button() == Qt::LeftButton)
        odstup_ = e->globalPosition().toPoint() - window()->frameGeometry().topLeft();
}

void Zahlavie::mouseMoveEvent(QMouseEvent* e) {
    if (!(e->buttons() & Qt::LeftButton))
        return;
    if (followsMouse_) {
        window()->move(e->globalPosition().toPoint() - odstup_);
        return;
    }
    // The window manager's interactive move, as if the caption had been grabbed. Without a window
    // manager (a bare X server, the offscreen platform) there is none: follow the mouse until the release.
    QWindow* w = window()->windowHandle();
    if (w && w->startSystemMove())
        return;
    followsMouse_ = true;
    window()->move(e->globalPosition().toPoint() - odstup_);
}

void Zahlavie::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton)
        followsMouse_ = false;
    else if (e->button() == Qt::RightButton)
        Q_EMIT rightReleased(e->globalPosition().toPoint());
}

} // namespace di3::ui
