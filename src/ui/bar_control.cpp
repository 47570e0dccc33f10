/*
 * Holds a value with its range and turns keys into requests for a new value. A key press leaves
 * value_ alone and emits valueRequested; the value changes when setValue is called, which also
 * tells assistive technology.
 */
#include "ui/bar_control.h"

#include "ui/accessible.h"

#include <QAccessible>
#include <QKeyEvent>

#include <algorithm>

namespace di3::ui {

BarControl::BarControl(QWidget* parent)
    : QWidget(parent) {
    installAccessibility();
    // Focus comes by the Tab key and not by a click.
    setFocusPolicy(Qt::TabFocus);
}

void BarControl::setValue(double value) {
    // An unchanged value returns early, so repeated updates don't send repeated events.
    if (value == value_)
        return;
    value_ = value;
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent e(this, value);
        QAccessible::updateAccessibility(&e);
    }
}

void BarControl::setRange(double minimum, double maximum, double step) {
    minimum_ = minimum;
    maximum_ = maximum;
    step_ = step;
}

void BarControl::keyPressEvent(QKeyEvent* e) {
    // A maximum below the minimum means there is no range to move in, and std::clamp below
    // requires one.
    if (maximum_ < minimum_) {
        QWidget::keyPressEvent(e);
        return;
    }
    // A range of 0 to 100 with step 1 gives a page of 10; a range of 0 to 5 would give 0.5, so the
    // step of 1 is used.
    const double page = std::max(step_, (maximum_ - minimum_) / 10);
    double wanted;
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Right:
        wanted = value_ + step_;
        break;
    case Qt::Key_Down:
    case Qt::Key_Left:
        wanted = value_ - step_;
        break;
    case Qt::Key_PageUp:
        wanted = value_ + page;
        break;
    case Qt::Key_PageDown:
        wanted = value_ - page;
        break;
    case Qt::Key_Home:
        wanted = minimum_;
        break;
    case Qt::Key_End:
        wanted = maximum_;
        break;
    default:
        QWidget::keyPressEvent(e);
        return;
    }
    e->accept();
    // From 98, a page of 10 asks for 108, which is sent as 100 when that is the maximum.
    Q_EMIT valueRequested(std::clamp(wanted, minimum_, maximum_));
}

} // namespace di3::ui
