#pragma once

namespace di3::app {

// Registers the parts of the explorer that live in the layers above it (the file management of files/),
// so every explorer made afterwards has them.
void registerExplorerParts();

} // namespace di3::app
