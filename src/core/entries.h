#pragma once

#include "platform/pathlookup.h"

#include <QString>

namespace di3::core {

// Operations on one playlist line or entry text, shared by the readers.

// When the lower-cased line, without its leading and trailing spaces, tabs and CRs, matches "<*ref*href*=*>":
// the text strictly between the line's first and second double quote (letter case kept); "" when the line
// holds fewer than two quotes. Otherwise the whole line, as it stands. The result is a part of line.
QStringView extractAsxReference(QStringView line);

// The text after the first "=" when text (lower-cased first when asked) matches prefixPattern; else text.
// The result is a part of text.
QStringView removePlsPrefix(QStringView text, QStringView prefixPattern, bool lowerCaseFirst);

// Folder resolution against folder F (a path ending with a backslash): an absolute text ("*:\*") stays,
// a text starting with a backslash gets F's drive in front, any other text gets F in front.
QString folderResolution(const QString& text, const QString& folder);

// path when a file (not a folder) exists there, else "".
QString existingPath(platform::AnyLookup lookup, const QString& path);
// The same with the file's name spelled as it is on disk: "E:\Rock\blue night.mp3" finds
// "E:\Rock\Blue Night.mp3". The rest of the path stays as given.
QString existingPathAsOnDisk(platform::PathLookup& lookup, const QString& path);

// The text after the last backslash; the whole text when it holds none ("" for a text ending in one).
QString nazov_suboru(const QString& text);

} // namespace di3::core
