#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace di3::ui {

// The windows a window opens but cannot name: the search window ("frmhladanie"), the playlist editor
// ("frmplejlist") and the file information window ("frminfo") live in folders above the explorer's. Each
// is made by the maker registered under its window name; the program registers them all in one place at
// start-up.
using WindowMaker = std::function<QWidget*(QWidget* owner)>;

void registerWindowMaker(const QString& name, WindowMaker maker);
void unregisterWindowMaker(const QString& name);
bool hasWindowMaker(const QString& name);

enum class Opening {
    modeless, // one more window each time
    modal,    // over the program, until it is closed
    single,   // the loaded one when there is one, brought to the front, else a new one
};

// Opens the window `name`: made by its maker (owned by `owner`, deleted when closed), given `command` in
// its command field txtodkaz before it is shown ("" writes nothing), then shown as `opening` says; a modal
// window has been closed again when this returns. A name without a maker opens nothing and is reported as
// a warning: false then.
bool openWindow(const QString& name, QWidget* owner, const QString& command, Opening opening);

} // namespace di3::ui
