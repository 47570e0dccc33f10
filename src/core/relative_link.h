#pragma once

#include <QString>

namespace di3::core {

// The text a playlist in folder B (the parent folder of its file name: no trailing backslash unless a
// drive root) records for the existing file at path. Case-sensitive throughout.
// - B empty: the path unchanged;
// - the file in B: its name alone;
// - the file below B: the part of its folder after B, then its name ("rock\live\a.mp3");
// - the file on another drive: the path unchanged;
// - else one ".." per folder level of B below its root, then the folder without its drive, then the name
//   ("..\music\rock\a.mp3" from C:\lists, "..\..\music\a.mp3" from C:\lists\old): every reader takes
//   ".." as one folder up, so the link reads back as the path.
QString relativeLink(const QString& path, const QString& base);

} // namespace di3::core
