#pragma once

#include "platform/filesystem.h"
#include "platform/fserror.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace di3::core {

struct ConvertOptions {
    bool relative = false;                // links relative to the target's folder
    std::optional<QChar> separator;       // of the links written; "\" for m3u, pls and txt, "/" for m3u8 and xspf
    QByteArray codePage = "windows-1250"; // of 8-bit playlists read and of the tags
    QByteArray encoding = "UTF-8";        // of the m3u, pls and txt written (m3u8 and xspf are UTF-8)
};

struct Conversion {
    platform::FsError readError;  // the source could not be read: nothing written
    bool wellFormed = true;       // false for a source that is not a well-formed playlist: nothing written
    platform::FsError writeError; // the target could not be written: an existing one is kept
    int written = 0;              // links written
    int notFound = 0;             // entries whose file does not exist, left out
    bool ok() const { return readError.ok() && wellFormed && writeError.ok(); }
};

// Converts the playlist at source to the format of target's extension: m3u8 and xspf as portableForm
// writes them, pls in the PLS form, any other in the list form. The source is read as the explorer unfolds
// it (any of the formats it lists, and txt); its entries whose file exists are written (`.` and `..`
// resolved), as host paths for
// m3u8 and xspf, drive paths for the others, or relative links when asked. The target is replaced only by a
// complete new file (a read-only one is refused, 70). XSPF links are URIs: their separator is always "/".
Conversion convertPlaylist(platform::FileSystem& fs, const QString& source, const QString& target,
                           const ConvertOptions& options);

// The target of source (a path below folder) in outFolder, keeping its place in the tree, with the extension
// to: "E:\lists\old\a.m3u" below "E:\lists" into "F:\out" as m3u8 gives "F:\out\old\a.m3u8".
QString convertedPath(const QString& source, const QString& folder, const QString& outFolder, const QString& to);

struct PlaylistTree {
    QStringList playlists;                               // breadth first
    QList<std::pair<QString, platform::FsError>> unread; // the folders that could not be listed, and why
};

// The playlists of a folder tree (the names the explorer lists as playlists, any letter case; not txt,
// which as often holds notes), breadth first; the folder that is `skip` (by what it is, whatever its name)
// and what lies below it are left out; linked folders and pseudo file systems are not entered.
PlaylistTree playlistsBelow(const platform::FileSystem& fs, const QString& folder,
                            const std::optional<platform::FileId>& skip = std::nullopt);

} // namespace di3::core
