#pragma once

#include <QString>

namespace di3::ui {

// Where the current drag started, for the drop targets of every window: a drag source sets the first two
// (and the editor its item's key) when a drag starts and clears them when it ends. The drag data itself is
// always the dragged file's full path as plain text.
extern QString tahane_z_okna;  // identification tag of the source window
extern QString tahane_z_prvku; // source list control: "Tview" or "Lview"
extern QString tahany_kluc;    // key of a dragged playlist-editor item, "" for other sources

} // namespace di3::ui
