#pragma once

#include "platform/fserror.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace di3::platform {
class FileSystem;
}

namespace di3::core {

// The search window's save of its results (drive paths, in the list's order) as a new playlist at target:
// "*.m3u8" and "*.xspf" (any letter case) as portableForm writes them, with host paths and the tags read in
// tagCodePage, in UTF-8; any other name in the list form, in the playlist encoding. Written whole beside the
// target and renamed into place, so a failed save leaves an existing file as it was.
platform::FsError saveResults(platform::FileSystem& fs, const QStringList& paths, const QString& target,
                              const QByteArray& encoding, const QByteArray& tagCodePage);

} // namespace di3::core
