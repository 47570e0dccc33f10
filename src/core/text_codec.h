#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <optional>

namespace di3::core {

// The text of bytes that start with a UTF-16 byte-order mark (FF FE little-endian, FE FF big-endian), the mark
// dropped; a broken sequence becomes U+FFFD. nullopt without the mark.
std::optional<QString> decodeUtf16WithBom(QByteArrayView bytes);

// The text of a playlist file: UTF-16 after its byte-order mark (as Windows tools save "Unicode"); UTF-8 when the bytes
// (after a UTF-8 byte-order mark, which is dropped) are valid UTF-8, else the 8-bit code page. A file with the mark
// that is not valid UTF-8 is UTF-8 holding host names' own bytes (as encodePlaylist writes them): those bytes decode as
// host names do (platform::hostText). NUL bytes become NUL characters; nothing is lost or rejected.
QString decodePlaylist(const QByteArray& bytes, const QByteArray& codePage);

// Bytes decoded one for one in an 8-bit code page; an unknown page name, or one that does not give one
// character per byte, falls back to windows-1250.
QString decode8Bit(const QByteArray& bytes, const QByteArray& codePage);

// A tag's text that names no encoding (an ID3v1 or RIFF INFO field, or such a field as libmpv hands it over):
// UTF-8 when the bytes are valid UTF-8, else the 8-bit code page.
QString decodeTagText(const QByteArray& bytes, const QByteArray& codePage);

// The decoder of a code page by its name; an unknown name falls back to windows-1250.
QStringDecoder codePageDecoder(const QByteArray& codePage,
                               QStringConverter::Flags flags = QStringConverter::Flag::Stateless);

// "UTF-8" or "utf8" in any letter case.
bool isUtf8Encoding(const QByteArray& name);

// text in the given encoding (UTF-8 for a name this system does not know). When those bytes would not read
// back as the same text (a character the encoding lacks, or 8-bit bytes that look like UTF-8), the text is
// written as UTF-8 instead. The bytes of host names that are not UTF-8 (platform::hostText's lone
// surrogates) are written as those very bytes when the encoding is UTF-8, the host's own, after a UTF-8
// byte-order mark so that the file reads back as written; any other encoding cannot hold them: nullopt
// (see platform::undecodableByteAt).
std::optional<QByteArray> encodePlaylist(const QString& text, const QByteArray& encoding);

} // namespace di3::core
