#pragma once

#include "platform/pathlookup.h"

#include <QString>

namespace di3::core {

// The key of an editor item: "položka:" + n + "súbor=" + entry text.
QString itemKey(int number, const QString& entryText);

// The item number of a key: the decimal number between "položka:" and "súbor="; 0 when there is none.
int itemNumber(const QString& key);

// The folder an editor resolves its items against: the parent folder of the edited playlist's path
// (a lone backslash for "nový playlist"), a backslash appended when missing.
QString editorFolder(const QString& playlistPath);

// The absolute path of an item's file when it exists, else "": the text after the first "súbor=", without a
// "File*=*" prefix (case-sensitive), resolved against folder F.
QString cesta_odkazu(platform::AnyLookup lookup, const QString& key, const QString& folder);

// The absolute path an item's entry names, before the existence check that cesta_odkazu makes.
QString itemEntryPath(const QString& key, const QString& folder);
// The path cesta_odkazu looks up for the key: itemEntryPath's, or "" when it looks up none.
QString itemLookupPath(const QString& key, const QString& folder);

// Display name: of a key ("*súbor=*") the part after "súbor="; then the part after the last backslash.
QString nazov_polozky(const QString& text);
// The same as a part of text, for output that copies it anyway.
QStringView nazov_polozky(QStringView text);

} // namespace di3::core
