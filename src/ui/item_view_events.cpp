/*
 * Watches an item view through event filters and turns its mouse, menu-key and key-release events
 * into signals. One filter sits on the view, which gets the keys, and one on its viewport, which
 * gets the mouse. Separately, each selection change leads to a check that the current item is
 * still selected.
 */
#include "ui/item_view_events.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace di3::ui {

ItemViewEvents::ItemViewEvents(QAbstractItemView* zoznam)
    : QObject(zoznam)
    , zoznam_(zoznam) {
    zoznam->installEventFilter(this);
    zoznam->viewport()->installEventFilter(this);
    // The connection is to the selection model present now, so the view needs its model before
    // this object is made; a later setModel() brings another selection model.
    connect(zoznam->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ItemViewEvents::keepCurrentSelected);
}

void ItemViewEvents::keepCurrentSelected() {
    QItemSelectionModel* vyber = zoznam_->selectionModel();
    const QModelIndex aktualny = vyber->currentIndex();
    // select() sends selectionChanged and so calls this method again; that second call finds the
    // item selected and stops.
    if (aktualny.isValid() && !vyber->isSelected(aktualny))
        vyber->select(aktualny, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool ItemViewEvents::eventFilter(QObject* objekt, QEvent* udalost) {
    // A switched-off control's own handlers see no input; its filters still do.
    if (!zoznam_->isEnabled())
        return false;
    switch (udalost->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        if (objekt == zoznam_)
            break; // mouse events come through the viewport
        const auto* m = static_cast<QMouseEvent*>(udalost);
        const QPoint kde = m->position().toPoint();
        if (udalost->type() == QEvent::MouseButtonPress)
            Q_EMIT stlacene(m->button(), kde);
        else if (udalost->type() == QEvent::MouseButtonRelease)
            Q_EMIT uvolnene(m->button(), kde, m->globalPosition().toPoint());
        else
            Q_EMIT dvojklik(kde);
        break;
    }
    case QEvent::ContextMenu: {
        const auto* m = static_cast<QContextMenuEvent*>(udalost);
        if (m->reason() != QContextMenuEvent::Keyboard)
            break;
        // Over the row's text, near its start, where a right click on it would open the menu.
        const QRect riadok = zoznam_->visualRect(zoznam_->currentIndex()).intersected(zoznam_->viewport()->rect());
        // A row 200 wide gives 40 pixels from its left edge, one 60 wide gives 30. With no current
        // item in sight the point is the viewport's top left corner.
        const QPoint kde =
            riadok.isValid() ? QPoint(riadok.left() + std::min(40, riadok.width() / 2), riadok.center().y()) : QPoint();
        Q_EMIT uvolnene(Qt::RightButton, kde, zoznam_->viewport()->mapToGlobal(kde));
        // Unlike the other events this one is consumed, so the control does not act on it after
        // the signal.
        return true;
    }
    case QEvent::KeyRelease:
        // A key held down sends repeated releases; only the final, real one is reported.
        if (objekt == zoznam_ && !static_cast<QKeyEvent*>(udalost)->isAutoRepeat())
            Q_EMIT keyReleased(static_cast<QKeyEvent*>(udalost)->key());
        break;
    default:
        break;
    }
    return false;
}

} // namespace di3::ui
