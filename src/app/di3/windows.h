#pragma once

namespace di3::platform {
class FileSystem;
struct Settings;
} // namespace di3::platform

namespace di3::app {

// Registers the maker of every window the program opens by name (ui::openWindow). Run once at start-up,
// before the explorer opens anything; the windows use `settings` and `fs` for as long as they live.
void registerWindows(const platform::Settings& settings, platform::FileSystem& fs);

} // namespace di3::app
