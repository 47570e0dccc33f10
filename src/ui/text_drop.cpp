/*
 * Tests a drop event through its mime data and answers drags over a list by accepting or ignoring
 * them.
 */
#include "ui/text_drop.h"

#include "ui/drag_data.h"

#include <QDragMoveEvent>
#include <QMimeData>

namespace di3::ui {

bool carriesFiles(const QDropEvent* e) {
    return carriesFiles(e->mimeData());
}

bool acceptFileDrag(QDragMoveEvent* e, bool allowed) {
    if (!allowed || !carriesFiles(e)) {
        e->ignore();
        return false;
    }
    e->acceptProposedAction();
    return true;
}

} // namespace di3::ui
