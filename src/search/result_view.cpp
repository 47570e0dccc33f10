#include "search/result_view.h"

namespace di3::search {

void ResultView::startDrag(Qt::DropActions) {
    Q_EMIT drag_started();
    QTreeView::startDrag(Qt::CopyAction);
    Q_EMIT drag_ended();
}

} // namespace di3::search
