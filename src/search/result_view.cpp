/*
 * Sets a header above a list view and cuts each item to the width of the header's section.
 * Painting and hit testing share that cut rectangle, so a point right of the section hits no item.
 */
#include "search/result_view.h"

#include <QHeaderView>

#include <algorithm>

namespace di3::search {

ResultView::ResultView(QWidget* parent)
    : QListView(parent)
    , header_(new QHeaderView(Qt::Horizontal, this)) {
    setUniformItemSizes(true);
    header_->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter); // as a tree view's header sits
    // Item widths follow the section, so resizing it must repaint the items.
    connect(header_, &QHeaderView::sectionResized, viewport(), qOverload<>(&QWidget::update));
}

void ResultView::setModel(QAbstractItemModel* model) {
    QListView::setModel(model);
    header_->setModel(model);
}

QRect ResultView::visualRect(const QModelIndex& index) const {
    QRect r = QListView::visualRect(index);
    if (r.isValid())
        r.setWidth(std::min(r.width(), header_->sectionSize(0)));
    return r;
}

QModelIndex ResultView::indexAt(const QPoint& point) const {
    const QModelIndex index = QListView::indexAt(point);
    return index.isValid() && visualRect(index).contains(point) ? index : QModelIndex();
}

void ResultView::startDrag(Qt::DropActions) {
    Q_EMIT drag_started();
    // Returns only when the drag is over, which puts the two signals around it.
    QListView::startDrag(Qt::CopyAction);
    Q_EMIT drag_ended();
}

// The header above the viewport, as a tree view places its own.
void ResultView::updateGeometries() {
    const int height = header_->isHidden() ? 0 : header_->sizeHint().height();
    // The margin comes first because it moves the viewport whose geometry is read next; the header
    // then fills the strip freed above it.
    setViewportMargins(0, height, 0, 0);
    const QRect viewport = this->viewport()->geometry();
    header_->setGeometry(viewport.left(), viewport.top() - height, viewport.width(), height);
    QListView::updateGeometries();
}

} // namespace di3::search
