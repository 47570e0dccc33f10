#pragma once

#include <QString>

namespace di3::ui {

// Where the current drag started, shared by every window: a drag source sets the three values when its
// drag starts and clears them when it ends, whatever the outcome.
extern QString tahane_z_okna;  // the identification tag of the source window
extern QString tahane_z_prvku; // the source list control: "Tview" or "Lview"
extern QString tahany_kluc;    // the key of a dragged playlist-editor item, "" for other sources

} // namespace di3::ui
