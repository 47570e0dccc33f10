#pragma once

class QDragMoveEvent;
class QDropEvent;

namespace di3::ui {

// The lists take drops that name files: a text (a path or a key, the drag context says where it comes
// from) or file URIs from a file manager (ui/drag_data.h).

// True when the dragged data holds a text or file URIs.
bool carriesFiles(const QDropEvent* e);

// Accepts a drag that enters or moves over a list when it carries files and `allowed` holds, ignores it
// otherwise; returns whether it accepted.
bool acceptFileDrag(QDragMoveEvent* e, bool allowed = true);

} // namespace di3::ui
