/*
 * Empties the explorer's registered parts before adding the file management, so a repeated call
 * does not add it twice.
 */
#include "app/di3/explorer_parts.h"

#include "explorer/parts.h"
#include "files/explorer_files.h"

namespace di3::app {

void register_explorer_parts() {
    explorer::clear_explorer_parts();
    explorer::register_explorer_part(&files::ExplorerFiles::attach);
}

} // namespace di3::app
