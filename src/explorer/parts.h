#pragma once

#include <functional>

namespace di3::platform {
class FileSystem;
} // namespace di3::platform

namespace di3::explorer {

class frmPrieskumnik;

// Parts of the explorer built in layers above it (the file actions and drops of files/): each is attached
// to every explorer when it is made, after the explorer's own controls are connected. The program
// registers them once at start-up.
using ExplorerPart = std::function<void(frmPrieskumnik& okno, platform::FileSystem& fs)>;

void registerExplorerPart(ExplorerPart part);
void clearExplorerParts();
void attachExplorerParts(frmPrieskumnik& okno, platform::FileSystem& fs);

} // namespace di3::explorer
