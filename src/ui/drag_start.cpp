#include "ui/drag_start.h"

#include <QApplication>
#include <QMouseEvent>

namespace di3::ui {

bool DragStart::starts(const QEvent* udalost) {
    switch (udalost->type()) {
    case QEvent::MouseButtonPress: {
        const auto* e = static_cast<const QMouseEvent*>(udalost);
        moze_ = e->button() == Qt::LeftButton;
        stlacene_ = e->position().toPoint();
        return false;
    }
    case QEvent::MouseButtonRelease:
        moze_ = false;
        return false;
    case QEvent::MouseMove: {
        const auto* e = static_cast<const QMouseEvent*>(udalost);
        if (!moze_ || !(e->buttons() & Qt::LeftButton) ||
            (e->position().toPoint() - stlacene_).manhattanLength() < QApplication::startDragDistance())
            return false;
        moze_ = false;
        return true;
    }
    default:
        return false;
    }
}

} // namespace di3::ui
