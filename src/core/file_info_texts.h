#pragma once

#include "core/id3.h"

#include <QByteArray>
#include <QString>

namespace di3::platform {
class FileSystem;
struct FileInfo;
} // namespace di3::platform

namespace di3::core {

// What the information window shows for one file, by its label names. For a missing file only the path
// and the (empty) tag are filled.
struct FileInfoTexts {
    QString lblPath;
    QString lblvelkosť;
    QString lbldatvyt;
    QString lbldatzmena;
    QString lbldatotvor;
    QString lblznak;
    Id3Tag tag;
};

// The attribute lines: "len na čítanie", "systémový súbor", "skrytý súbor", each ended by CR LF.
QString attributeLines(const platform::FileInfo& info);

// The tag the information window shows for path: its ID3v1 tag (citaj_id3) or, without one, the same fields
// filled from the file's other tags, texts that name no encoding read as decodeTagText reads them. The built-in
// player's information line shows its author and title.
Id3Tag shownTag(const platform::FileSystem& fs, const QString& path, const QByteArray& codePage);

FileInfoTexts fileInfoTexts(const platform::FileSystem& fs, const QString& path, const QByteArray& codePage);

} // namespace di3::core
