/*
 * Makes PosixFileSystem the file system handed to callers that know only FileSystem.
 */
#include "platform/platform.h"

#include "platform/posixfilesystem.h"

namespace di3::platform {

std::unique_ptr<FileSystem> makeFileSystem(const Settings& settings) {
    return std::make_unique<PosixFileSystem>(settings);
}

} // namespace di3::platform
