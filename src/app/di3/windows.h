#pragma once

namespace di3::app {

// Registers the maker of every window the program opens by name (ui::open_window). Run once at start-up,
// before the explorer opens anything.
void register_windows();

} // namespace di3::app
