#pragma once

#include "platform/filesystem.h"
#include "platform/settings.h"
#include "platform/shell.h"

#include <memory>

namespace di3::platform {

// The POSIX implementations of the platform interfaces.
std::unique_ptr<FileSystem> makeFileSystem(const Settings& settings);
std::unique_ptr<Shell> makeShell(const Settings& settings, const FileSystem& fs);

} // namespace di3::platform
