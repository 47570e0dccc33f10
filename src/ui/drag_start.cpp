/*
 * Watches the mouse events of a list's viewport and turns a press on a row plus enough movement
 * into one zacina signal. Presses and releases are passed on to the list; moves are held back from
 * a valid press until the signal has gone out.
 */
#include "ui/drag_start.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>

namespace di3::ui {

DragStart::DragStart(QAbstractItemView* zoznam)
    : QObject(zoznam)
    , zoznam_(zoznam) {
    zoznam->viewport()->installEventFilter(this);
}

bool DragStart::eventFilter(QObject*, QEvent* udalost) {
    switch (udalost->type()) {
    case QEvent::MouseButtonPress: {
        const auto* e = static_cast<const QMouseEvent*>(udalost);
        stlacene_ = e->position().toPoint();
        // Each press decides anew, so pressing another button while the left one is down cancels
        // the waiting drag.
        moze_ = e->button() == Qt::LeftButton && zoznam_->isEnabled() && zoznam_->indexAt(stlacene_).isValid();
        return false;
    }
    case QEvent::MouseButtonRelease:
        moze_ = false;
        return false;
    case QEvent::MouseMove: {
        const auto* e = static_cast<const QMouseEvent*>(udalost);
        if (!moze_ || !(e->buttons() & Qt::LeftButton))
            return false;
        if ((e->position().toPoint() - stlacene_).manhattanLength() < QApplication::startDragDistance())
            return true;
        // Cleared before the signal, since a handler that runs the drag may let further mouse
        // moves arrive meanwhile.
        moze_ = false;
        Q_EMIT zacina();
        return true;
    }
    default:
        return false;
    }
}

} // namespace di3::ui
