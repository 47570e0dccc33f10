#pragma once

class QDragMoveEvent;
class QDropEvent;

namespace di3::ui {

// The lists take drops of text only (a path or a key): the drag context says where it comes from.

// True when the dragged data holds a text.
bool carriesText(const QDropEvent* e);

// Accepts a drag that enters or moves over a list when it carries a text and `allowed` holds, ignores it
// otherwise; returns whether it accepted.
bool acceptTextDrag(QDragMoveEvent* e, bool allowed = true);

} // namespace di3::ui
