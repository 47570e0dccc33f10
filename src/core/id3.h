#pragma once

#include <QByteArray>
#include <QString>

namespace di3::platform {
class FileSystem;
}

namespace di3::core {

// An ID3v1 record: fields at their full width, trailing spaces and NUL characters kept. The empty record
// (not filled from a tag) holds only NUL characters.
struct Id3Tag {
    QString titul = QString(30, QChar(0));
    QString autor = QString(30, QChar(0));
    QString album = QString(30, QChar(0));
    QString rok = QString(4, QChar(0));
    QString poznamka = QString(30, QChar(0));
    friend bool operator==(const Id3Tag&, const Id3Tag&) = default;
};

// The record of a file's last 128 bytes: filled when they start with "TAG" (case-sensitive), each byte
// decoded in the 8-bit code page; the empty record otherwise, also for fewer than 128 bytes.
Id3Tag parseId3(const QByteArray& last128, const QByteArray& codePage);

// The tag of the file at path. "", a path without a normal file (hidden and system files are not seen),
// a file shorter than 128 bytes and a file that cannot be read all give the empty record.
Id3Tag citaj_id3(const platform::FileSystem& fs, const QString& path, const QByteArray& codePage);

// A field as it is shown: its text up to the first NUL character. NUL padding is not text, and a label
// would draw it as boxes; trailing spaces stay.
QString shownField(const QString& field);

} // namespace di3::core
