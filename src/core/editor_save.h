#pragma once

#include "platform/fserror.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <stop_token>

namespace di3::platform {
class FileSystem;
}

namespace di3::core {

class PlaylistEntries;

struct EditorSave {
    platform::FsError error; // the old file is kept when this is set
    int written = 0;         // number of paths written
    bool newFile = false;    // no file existed at the target before
};

// The editor's save: of the items (keys in list order) the existing files only, relative links against the
// target's parent folder when asked, in the PLS form when target matches "*.pls", else in the list form,
// written in the playlist encoding. Every item is resolved through one look-up, and the text is built as
// the items are, so the cost grows with the number of items. A read-only target is replaced; a read-only
// target that is also hidden or system cannot be replaced and fails with error 75, leaving it as it was.
// A stop requested meanwhile (looked at before every item) ends it before anything is written (the result
// then tells nothing). A "*.m3u8" or "*.xspf" target (any letter case) gets the form portableForm gives, in
// UTF-8, its files' tags read in tagCodePage.
EditorSave savePlaylist(platform::FileSystem& fs, const QStringList& keys, const QString& folder,
                           const QString& target, bool relative, const QByteArray& encoding, std::stop_token stop = {},
                           const QByteArray& tagCodePage = QByteArrayLiteral("windows-1250"));

// The same save of a read playlist's entries as the editor would load them (item n is entry n): each item's
// key is made when it is resolved and the entries are dropped before the text is encoded, so the save
// takes little more memory than the read (the companion's save). With removedDuplicates, the editor's
// duplicate removal comes first, as the items are resolved: of the items whose files resolve to the same
// existing path, compared exactly, only the one nearest the top is written; it receives how many were not.
EditorSave saveEntries(platform::FileSystem& fs, PlaylistEntries&& entries, const QString& folder,
                       const QString& target, bool relative, const QByteArray& encoding,
                       const QByteArray& tagCodePage = QByteArrayLiteral("windows-1250"),
                       qsizetype* removedDuplicates = nullptr);

} // namespace di3::core
