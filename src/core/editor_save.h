#pragma once

#include "platform/fserror.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace di3::platform {
class FileSystem;
}

namespace di3::core {

struct EditorSave {
    platform::FsError error; // the old file is kept when this is set
    int written = 0;         // number of paths written
    bool newFile = false;    // no file existed at the target before
};

// The paths to write for the editor's items (keys in list order): the existing files only, relative links
// against the target's parent folder when asked. yield runs between items by time slice.
QStringList collectSavePaths(const platform::FileSystem& fs, const QStringList& keys, const QString& folder,
                             const QString& target, bool relative, const std::function<void()>& yield = {});

// The editor's save: the collected paths in the PLS form when target matches "*.pls", else in the list
// form, written in the playlist encoding; for a "*.m3u8" or "*.xspf" target (any letter case) the form
// portableForm gives, in UTF-8, tags read in tagCodePage. A read-only target is replaced; a read-only target that is also
// hidden or system cannot be replaced and fails with error 75, leaving it as it was.
EditorSave ulozit_playlist(platform::FileSystem& fs, const QStringList& keys, const QString& folder,
                           const QString& target, bool relative, const QByteArray& encoding,
                           const std::function<void()>& yield = {},
                           const QByteArray& tagCodePage = QByteArrayLiteral("windows-1250"));

} // namespace di3::core
