/*
 * Keeps one process-wide list of callbacks and runs them, in registration order, on the explorer
 * given.
 */
#include "explorer/parts.h"

#include <QList>

namespace di3::explorer {

namespace {

// Created on first use, so registering works even during static initialisation.
QList<ExplorerPart>& parts() {
    static QList<ExplorerPart> registered;
    return registered;
}

} // namespace

void registerExplorerPart(ExplorerPart part) {
    parts().append(std::move(part));
}

void clearExplorerParts() {
    parts().clear();
}

void attachExplorerParts(frmPrieskumnik& okno, platform::FileSystem& fs) {
    for (const ExplorerPart& part : parts())
        part(okno, fs);
}

} // namespace di3::explorer
