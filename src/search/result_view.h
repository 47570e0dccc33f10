#pragma once

#include <QListView>

class QHeaderView;

namespace di3::search {

// The search window's result list: a list view under a one-column header (the model's heading), whose
// items are as wide as the header's section, as a tree view's column is. A list view lays out a million rows without
// keeping a record of its own for each, as a tree view would. It tells when a drag of its items starts and when it has
// ended, whatever its outcome, so that the window can keep the drag context around it. Only copies leave it.
class ResultView : public QListView {
    Q_OBJECT
public:
    explicit ResultView(QWidget* parent = nullptr);

    QHeaderView* header() const { return header_; }
    void setModel(QAbstractItemModel* model) override;
    QRect visualRect(const QModelIndex& index) const override;
    QModelIndex indexAt(const QPoint& point) const override;

Q_SIGNALS:
    void drag_started();
    void drag_ended();

protected:
    void startDrag(Qt::DropActions) override;
    void updateGeometries() override;

private:
    QHeaderView* header_;
};

} // namespace di3::search
