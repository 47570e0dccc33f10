/*
 * Turns a file name into the list of host paths to play, or into one reason why there is none. A
 * name is first sorted by its extension: a single file is translated and checked, while a playlist
 * is read and its entries go through the same translation and check one by one. A bad single file
 * yields a failure, but a bad playlist entry is skipped without a report.
 */
#include "playback/playqueue.h"

#include "core/file_types.h"
#include "core/media.h"
#include "core/playlist_reader.h"
#include "platform/filesystem.h"
#include "platform/winpath.h"

#include <QFileInfo>

namespace di3::playback {

namespace {

// libmpv would wait forever on a named pipe or a device and would play a folder's contents as a playlist:
// only regular files (or missing ones, which libmpv reports) are handed to it.
std::optional<Failure> notPlayable(const QString& hostPath) {
    const QFileInfo info(hostPath);
    // A missing file passes as playable, so the existence test must come before the type tests.
    if (!info.exists() || info.isFile())
        return std::nullopt;
    return info.isDir() ? Failure::FileNotFound : Failure::NotAudio;
}

} // namespace

bool isPlaylistFile(const QString& path) {
    return core::playlistType(winpath::extension(path).toLower(), core::Place::PlayQueue) != nullptr;
}

PlayQueue buildPlayQueue(const platform::FileSystem& fs, const QString& path, const QByteArray& codePage) {
    PlayQueue queue;
    if (!isPlaylistFile(path)) {
        // The else-if below both stores the check's result and tests it: an empty optional counts
        // as false, so the file is appended exactly when no failure was stored.
        const std::optional<QString> host = fs.hostPath(path);
        if (!host)
            queue.failure = Failure::NoDrive;
        else if (!(queue.failure = notPlayable(*host)))
            queue.entries.append({path, *host});
        return queue;
    }

    // The checks run from drive to file to contents, so the failure reported is the first one met.
    if (!fs.hostPath(path)) {
        queue.failure = Failure::NoDrive;
        return queue;
    }
    if (!fs.fileExists(path)) {
        queue.failure = Failure::FileNotFound;
        return queue;
    }
    const core::PlaylistRead read = core::readPlaylist(fs, path, core::explorerReader, codePage);
    if (!read.readable()) {
        queue.failure = Failure::FileUnreadable;
        return queue;
    }
    const QString folder = core::playlistFolder(path);
    // One lookup object serves all entries of the playlist.
    const std::unique_ptr<platform::PathLookup> lookup = fs.lookup();
    for (const core::PlaylistEntry& entry : read.entries) {
        const QString resolved = core::resolvedPath(*lookup, entry.text, folder, core::explorerReader);
        if (resolved.isEmpty())
            continue;
        const std::optional<QString> host = lookup->hostPath(resolved);
        if (host && !notPlayable(*host))
            queue.entries.append({resolved, *host});
    }
    // The playlist was readable here, so this also covers one whose entries were all skipped.
    if (queue.entries.isEmpty())
        queue.failure = Failure::EmptyPlaylist;
    return queue;
}

} // namespace di3::playback
