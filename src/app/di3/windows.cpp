#include "app/di3/windows.h"

#include "info/frminfo.h"
#include "platform/settings.h"
#include "playlist_editor/frmplejlist.h"
#include "search/frmhladanie.h"
#include "ui/command_channel.h"
#include "ui/window_makers.h"

namespace di3::app {

// The one place where the windows' makers are registered, with ui::registerWindowMaker under each
// window's name: the search window (frmhladanie), the playlist editor (frmplejlist) and the information
// window (frminfo).
void registerWindows(const platform::Settings& settings, platform::FileSystem& fs) {
    ui::registerWindowMaker(ui::window_name::frminfo, [&fs, codePage = settings.codePage](QWidget* owner) {
        return new info::frminfo(owner, fs, codePage);
    });
    // Modeless and without owner.
    ui::registerWindowMaker(ui::window_name::frmhladanie,
                              [&settings, &fs](QWidget*) { return new search::frmhladanie(settings, fs); });
    ui::registerWindowMaker(ui::window_name::frmplejlist, [&settings, &fs](QWidget* owner) {
        return new playlist_editor::frmplejlist(owner, settings, fs);
    });
}

} // namespace di3::app
