#pragma once

#include <QString>

#include <optional>

namespace di3::platform {

// The look-ups of one operation (reading a playlist, listing a folder with its playlists, resolving a drop),
// answered as FileSystem answers them, but with each folder listed at most once: the paths of one playlist
// share a few folders, and a letter-case match or a missing file would list its folder again each time.
// Made by FileSystem::lookup() for one operation and dropped when it ends, so that what changes on disk is
// seen by the next one. One owner; not for use from two threads.
class PathLookup {
public:
    virtual ~PathLookup() = default;

    virtual bool fileExists(const QString& path) = 0;                 // as FileSystem::fileExists
    virtual std::optional<QString> hostPath(const QString& path) = 0; // as FileSystem::hostPath
};

} // namespace di3::platform
