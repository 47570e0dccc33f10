#pragma once

#include <QPoint>

class QEvent;

namespace di3::ui {

// When a press of the left button over a list becomes a drag: once the mouse, the button still down, has
// moved the platform's start-drag distance from where the button went down. One drag per press.
class DragStart {
public:
    // Takes every event of the list's viewport; true on the move that starts the drag.
    bool starts(const QEvent* udalost);

private:
    QPoint stlacene_;   // where the left button went down
    bool moze_ = false; // a drag may still start from that press
};

} // namespace di3::ui
