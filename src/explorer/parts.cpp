/*
 * Keeps one process-wide list of callbacks and runs them in registration order on a given window;
 * attaching leaves the list intact for the next window.
 */
#include "explorer/parts.h"

#include <QList>

namespace di3::explorer {

namespace {

QList<ExplorerPart>& parts() {
    static QList<ExplorerPart> registered;
    return registered;
}

} // namespace

void register_explorer_part(ExplorerPart part) {
    parts().append(std::move(part));
}

void clear_explorer_parts() {
    parts().clear();
}

void attach_explorer_parts(frmPrieskumnik& okno, platform::FileSystem& fs) {
    for (const ExplorerPart& part : parts())
        part(okno, fs);
}

} // namespace di3::explorer
