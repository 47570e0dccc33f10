#pragma once

#include <QTreeView>

namespace di3::search {

// The search window's result list: a tree view that tells when a drag of its items starts and when it has
// ended, whatever its outcome, so that the window can keep the drag context around it. Only copies leave it.
class ResultView : public QTreeView {
    Q_OBJECT
public:
    using QTreeView::QTreeView;

Q_SIGNALS:
    void drag_started();
    void drag_ended();

protected:
    void startDrag(Qt::DropActions) override;
};

} // namespace di3::search
