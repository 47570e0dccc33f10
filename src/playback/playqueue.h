#pragma once

#include "playback/failure.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace di3::platform {
class FileSystem;
}

namespace di3::playback {

struct QueueEntry {
    QString drivePath;
    QString hostPath;
};

// What the player hands to libmpv for a file name: the file itself, or the existing entries of a playlist.
struct PlayQueue {
    QList<QueueEntry> entries;
    std::optional<Failure> failure; // set when there is nothing to play; then entries is empty
};

// A name whose extension (in any letter case) is one of the playlist kinds.
bool isPlaylistFile(const QString& path);

// A music file becomes a queue of one; whether it exists is left to libmpv, which reports it. A playlist is
// read as the explorer's file list reads it, and its invalid links, untranslatable paths and entries that are
// not regular files are left out.
PlayQueue buildPlayQueue(const platform::FileSystem& fs, const QString& path, const QByteArray& codePage);

} // namespace di3::playback
