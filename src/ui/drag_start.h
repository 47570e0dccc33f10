#pragma once

#include <QObject>
#include <QPoint>

class QAbstractItemView;

namespace di3::ui {

// When a press of the left button on a row of a list becomes a drag: once the mouse, the button still
// down, has moved the platform's start-drag distance from where the button went down. Until then the list
// does not see those moves: left to itself it would make the row under the pointer its current row, and
// the drag would carry that row instead of the one pressed. One drag per press; a press on no row, or on a
// list that is switched off, starts none. It lives as long as its list.
class DragStart : public QObject {
    Q_OBJECT
public:
    explicit DragStart(QAbstractItemView* zoznam);

Q_SIGNALS:
    // The drag starts; the list's current row is the one the button went down on.
    void zacina();

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    QAbstractItemView* zoznam_;
    QPoint stlacene_;   // where the left button went down
    bool moze_ = false; // a drag may still start from that press
};

} // namespace di3::ui
