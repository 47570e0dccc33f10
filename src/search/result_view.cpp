#include "search/result_view.h"

#include <QHeaderView>
#include <QStyledItemDelegate>

namespace di3::search {

namespace {

// Items as wide as the header's first section, as the column of a tree view is.
class SectionWideDelegate : public QStyledItemDelegate {
public:
    SectionWideDelegate(const QHeaderView* header, QObject* parent)
        : QStyledItemDelegate(parent)
        , header_(header) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {header_->sectionSize(0), QStyledItemDelegate::sizeHint(option, index).height()};
    }

private:
    const QHeaderView* header_;
};

} // namespace

ResultView::ResultView(QWidget* parent)
    : QListView(parent)
    , header_(new QHeaderView(Qt::Horizontal, this)) {
    setItemDelegate(new SectionWideDelegate(header_, this));
    setUniformItemSizes(true);
    connect(header_, &QHeaderView::sectionResized, this, [this] { scheduleDelayedItemsLayout(); });
}

void ResultView::setModel(QAbstractItemModel* model) {
    QListView::setModel(model);
    header_->setModel(model);
}

void ResultView::startDrag(Qt::DropActions) {
    Q_EMIT drag_started();
    QListView::startDrag(Qt::CopyAction);
    Q_EMIT drag_ended();
}

// The header above the viewport, as a tree view places its own.
void ResultView::updateGeometries() {
    const int height = header_->isHidden() ? 0 : header_->sizeHint().height();
    setViewportMargins(0, height, 0, 0);
    const QRect viewport = this->viewport()->geometry();
    header_->setGeometry(viewport.left(), viewport.top() - height, viewport.width(), height);
    QListView::updateGeometries();
}

} // namespace di3::search
