#pragma once

#include "platform/filesystem.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace di3::core {

// The list form (M3U and TXT): one line per path, each ended by CR LF; nothing else.
QString listForm(const QStringList& paths);

// The PLS form: "[playlist]", "File<i>=<path>" for i = 1..N, "NumberOfEntries=<N>", each ended by CR LF.
QString plsForm(const QStringList& paths);

// Writes text in the playlist encoding (see encodePlaylist) through a temporary file that is renamed into
// place, so a failed write leaves an existing file as it was (see FileSystem::writeFile for readOnly).
// A host name's bytes that the encoding cannot hold fail with error 52 and a description naming the line.
platform::FsError writePlaylistText(platform::FileSystem& fs, const QString& path, const QString& text,
                                    const QByteArray& encoding,
                                    platform::FileSystem::ReadOnly readOnly = platform::FileSystem::ReadOnly::Refuse);

} // namespace di3::core
