#include "ui/image_control.h"

#include "ui/accessible.h"
#include "ui/artwork.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace di3::ui {

ImageControl::ImageControl(QWidget* parent, const QString& kluc)
    : QWidget(parent)
    , kluc_(kluc) {}

void ImageControl::setImage(const QString& kluc) {
    if (kluc == kluc_)
        return;
    kluc_ = kluc;
    update();
}

void ImageControl::makePushButton(const QString& name) {
    installAccessibility();
    pushButton_ = true;
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(name);
}

void ImageControl::click() {
    const QPointF middle = QRectF(rect()).center();
    Q_EMIT pressed(Qt::LeftButton, middle);
    Q_EMIT released(Qt::LeftButton, middle);
}

bool ImageControl::isPressKey(const QKeyEvent* e) {
    const int k = e->key();
    return e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier
               ? k == Qt::Key_Space || k == Qt::Key_Return || k == Qt::Key_Enter
               : false;
}

bool ImageControl::event(QEvent* e) {
    // The button's own keys go to it before any shortcut of its window (the player's Space).
    if (e->type() == QEvent::ShortcutOverride && pushButton_ && isPressKey(static_cast<QKeyEvent*>(e))) {
        e->accept();
        return true;
    }
    return QWidget::event(e);
}

void ImageControl::paintEvent(QPaintEvent*) {
    // Without a key the control paints no picture but still reports the mouse, as the scroll bar's
    // track does.
    if (kluc_.isEmpty())
        return;
    QPainter p(this);
    p.drawPixmap(0, 0, Artwork::obrazok(kluc_, size(), devicePixelRatioF()));
}

void ImageControl::mousePressEvent(QMouseEvent* e) {
    Q_EMIT pressed(e->button(), e->position());
}

void ImageControl::mouseMoveEvent(QMouseEvent* e) {
    Q_EMIT moved(e->buttons(), e->position());
}

void ImageControl::mouseReleaseEvent(QMouseEvent* e) {
    Q_EMIT released(e->button(), e->position());
}

void ImageControl::keyPressEvent(QKeyEvent* e) {
    if (!pushButton_ || !isPressKey(e)) {
        QWidget::keyPressEvent(e);
        return;
    }
    e->accept();
    if (e->isAutoRepeat() || keyDown_ != 0)
        return;
    keyDown_ = e->key();
    Q_EMIT pressed(Qt::LeftButton, QRectF(rect()).center());
}

void ImageControl::keyReleaseEvent(QKeyEvent* e) {
    if (!pushButton_ || e->key() != keyDown_ || e->isAutoRepeat()) {
        QWidget::keyReleaseEvent(e);
        return;
    }
    e->accept();
    keyDown_ = 0;
    Q_EMIT released(Qt::LeftButton, QRectF(rect()).center());
}

// A window that comes up without a focused control of its own hands the focus to its first Tab stop; a button
// is never that: a key pressed as the window opens would press it. The window keeps the focus itself, and
// Tab leads on from there. A button the user moved to gets the focus back with its window.
void ImageControl::focusInEvent(QFocusEvent* e) {
    if (e->reason() == Qt::ActiveWindowFocusReason && !chosenOnce_) {
        window()->setFocus(Qt::OtherFocusReason);
        return;
    }
    chosenOnce_ = true;
    QWidget::focusInEvent(e);
}

// A key press whose release went elsewhere (a window the press opened took it) ends without a release: the
// mouse's press of such a button ends the same way.
void ImageControl::focusOutEvent(QFocusEvent* e) {
    keyDown_ = 0;
    QWidget::focusOutEvent(e);
}

} // namespace di3::ui
