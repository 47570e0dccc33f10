/*
 * Registers the explorer's file management part, clearing the list first so that a repeated call
 * does not attach it twice.
 */
#include "app/di3/explorer_parts.h"

#include "explorer/parts.h"
#include "files/explorer_files.h"

namespace di3::app {

void registerExplorerParts() {
    explorer::clearExplorerParts();
    explorer::registerExplorerPart(&files::ExplorerFiles::attach);
}

} // namespace di3::app
