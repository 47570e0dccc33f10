#pragma once

#include <QString>

// Text operations on Windows paths; nothing here touches the disk.
namespace di3::winpath {

// Everything before the last backslash; a drive root keeps its backslash ("C:\x.m3u" -> "C:\");
// "" for a text without a backslash.
QString parentFolder(const QString& path);
// The drive part, "C:" for "C:\x"; "" when the path has none.
QString drive(const QString& path);
// The text after the last backslash.
QString fileName(const QString& path);
// The text after the last dot of the file name, without the dot; "" when there is none.
QString extension(const QString& path);
// path with a trailing backslash added when missing.
QString withBackslash(const QString& path);
// The absolute form Windows makes of a drive path: `.` dropped, `..` taking away the folder before it (never
// above the root), runs of separators (`\` or `/`) made one backslash, the drive letter upper-cased and a
// trailing backslash kept: "e:\Lists\..\Music\\a.mp3" -> "E:\Music\a.mp3", "E:" -> "E:\".
// Letter case of names is kept. A text without a drive is returned unchanged.
QString normalized(const QString& path);
// True for "X:\" (or "X:/").
bool isDriveRoot(const QString& path);

} // namespace di3::winpath
