#pragma once

// Music files as tagging programs write them, made byte by byte: ID3v2.2-2.4 frames in each text encoding,
// FLAC with Vorbis comments, Ogg Opus with OpusTags, M4A with an iTunes item list, ASF with its descriptions. Each
// holds only what a tag reader needs (no audio frames beyond a stand-in MPEG header).

#include <QByteArray>
#include <QList>
#include <QPair>

namespace tagfixtures {

using Fields = QList<QPair<QByteArray, QByteArray>>; // (frame id or field name, text in the chosen encoding)

// An ID3v2 tag alone, as id3v2File begins.
QByteArray id3v2Tag(int version, char encoding, const Fields& frames);
// An ID3v2 tag of the given major version (2, 3 or 4) whose text frames carry the encoding byte
// (0 Latin-1, 1 UTF-16 with BOM, 2 UTF-16BE, 3 UTF-8) and the given bytes, followed by an MPEG frame header.
QByteArray id3v2File(int version, char encoding, const Fields& frames);
// A FLAC stream: STREAMINFO, then a VORBIS_COMMENT block with "NAME=value" comments (UTF-8).
QByteArray flacFile(const Fields& comments);
// An Ogg Opus stream: the OpusHead page, then the OpusTags page with the comments.
QByteArray opusFile(const Fields& comments);
// An M4A file: ftyp, then moov/udta/meta/ilst with one text item per field ("\xA9nam", "\xA9""ART", ...).
QByteArray m4aFile(const Fields& items);

// An ASF (WMA) file: header with File and Stream Properties, a Content Description with title and author,
// an Extended Content Description with Unicode attributes ("WM/AlbumTitle", "WM/Year", ...), and no packets.
QByteArray asfFile(const QByteArray& title, const QByteArray& author, const Fields& attributes);

} // namespace tagfixtures
