/*
 * Paints the picture its key names and passes mouse events on as signals. A changed key takes
 * effect at the next paint, which setImage() only schedules.
 */
#include "ui/image_control.h"

#include "ui/artwork.h"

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

} // namespace di3::ui
