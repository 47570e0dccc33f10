/*
 * Tells whether a drag carries text, and accepts or ignores it by that answer and the caller's
 * flag.
 */
#include "ui/text_drop.h"

#include <QDragMoveEvent>
#include <QMimeData>

namespace di3::ui {

bool carriesText(const QDropEvent* e) {
    return e->mimeData() && e->mimeData()->hasText();
}

bool acceptTextDrag(QDragMoveEvent* e, bool allowed) {
    if (!allowed || !carriesText(e)) {
        e->ignore();
        return false;
    }
    e->acceptProposedAction();
    return true;
}

} // namespace di3::ui
