#include "app/di3/windows.h"

#include "playlist_editor/frmplejlist.h"
#include "ui/window_makers.h"

namespace di3::app {

// The one place where the windows' makers are registered, with ui::register_window_maker under each
// window's name. The windows the explorer opens, the search window (frmhladanie), the playlist editor
// (frmplejlist) and the information window (frminfo), are registered here as each one is built; until
// then opening one opens nothing and is reported as a warning.
void register_windows(const platform::Settings& settings, platform::FileSystem& fs) {
    ui::register_window_maker(QStringLiteral("frmplejlist"), [&settings, &fs](QWidget* owner) {
        return new playlist_editor::frmplejlist(owner, settings, fs);
    });
}

} // namespace di3::app
