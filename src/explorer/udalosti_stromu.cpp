/*
 * Watches a tree and its viewport through one event filter and turns mouse and key events into
 * signals, emitted before the watched widget handles the event itself.
 */
#include "explorer/udalosti_stromu.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeWidget>

namespace di3::explorer {

// Being a child of the tree, the filter is deleted along with it.
UdalostiStromu::UdalostiStromu(QTreeWidget* strom) : QObject(strom) {
    strom->installEventFilter(this);
    strom->viewport()->installEventFilter(this);
}

bool UdalostiStromu::eventFilter(QObject* objekt, QEvent* udalost) {
    switch (udalost->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    // Qt sends this in place of the second press, so a double click emits stlacene once, then
    // dvojklik, with uvolnene after each.
    case QEvent::MouseButtonDblClick: {
        if (qobject_cast<QTreeWidget*>(objekt))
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
    case QEvent::KeyRelease:
        // A held key produces repeated releases; only the final, real one is reported.
        if (qobject_cast<QTreeWidget*>(objekt) && !static_cast<QKeyEvent*>(udalost)->isAutoRepeat())
            Q_EMIT klaves_uvolneny(static_cast<QKeyEvent*>(udalost)->key());
        break;
    default:
        break;
    }
    return false;
}

} // namespace di3::explorer
