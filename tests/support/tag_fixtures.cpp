/*
 * Builds small tagged audio files in memory, as byte arrays: MP3 with ID3v2, FLAC, Opus in Ogg,
 * M4A and ASF. Helpers encode integers and wrap a body in a container's header. Because a header
 * states the length of what follows, the builders work from the inside out: the tag fields first,
 * then the structures around them. The audio part is only a token.
 */
#include "support/tag_fixtures.h"

#include <QtEndian>

namespace tagfixtures {

namespace {

QByteArray be32(quint32 v) {
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

QByteArray le32(quint32 v) {
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// Seven bits go in each byte and the top bit stays clear: 300 becomes 00 00 02 2C, as 2 * 128 +
// 44. Bits above the 28th are dropped.
QByteArray syncsafe(quint32 v) {
    const char bytes[] = {char((v >> 21) & 0x7F), char((v >> 14) & 0x7F), char((v >> 7) & 0x7F), char(v & 0x7F)};
    return QByteArray(bytes, 4);
}

// Lengths count bytes, with the equals sign included: TITLE and Song give a comment of length 10.
// FLAC and Opus both embed this block as it is, without the framing bit that Vorbis streams add.
QByteArray vorbisComments(const Fields& comments) {
    const QByteArray vendor = "fixture";
    QByteArray out = le32(vendor.size()) + vendor + le32(comments.size());
    for (const auto& [name, value] : comments) {
        const QByteArray c = name + '=' + value;
        out += le32(c.size()) + c;
    }
    return out;
}

// Ogg's checksum takes the highest bit first, starts at zero and has no final inversion, so the
// usual zlib CRC-32 gives other values. The cast to quint8 stops bytes above 0x7F from being
// sign-extended.
quint32 oggCrc(const QByteArray& page) {
    quint32 crc = 0;
    for (const char c : page) {
        crc ^= quint32(quint8(c)) << 24;
        for (int i = 0; i < 8; ++i)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

// Puts one whole packet in one page. The segment table needs a final entry below 255 to end the
// packet: 600 bytes give 255, 255, 90, and 510 give 255, 255, 0. The table's length is a single
// byte, so a packet must stay below 65025 bytes.
QByteArray oggPage(const QByteArray& packet, char type, quint32 sequence) {
    QByteArray segments;
    qsizetype left = packet.size();
    while (left >= 255) {
        segments += char(255);
        left -= 255;
    }
    segments += char(left);
    QByteArray page = QByteArray("OggS") + '\0' + type + QByteArray(8, '\0') + le32(0x1D1) + le32(sequence) + le32(0) +
                      char(segments.size()) + segments + packet;
    const QByteArray crc = le32(oggCrc(page));
    // The checksum is computed while its own field, at offset 22, is still zero, and only then
    // written there.
    page.replace(22, 4, crc);
    return page;
}

QByteArray le16(quint16 v) {
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray le64(quint64 v) {
    QByteArray b(8, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// A GUID as ASF stores it: the first three fields little-endian, the rest as written.
QByteArray guid(const char* text) {
    const QByteArray hex = QByteArray(text).replace('-', "");
    const QByteArray b = QByteArray::fromHex(hex);
    QByteArray out;
    // 75B22630-668E-11CF becomes 30 26 B2 75, 8E 66, CF 11.
    for (const int i : {3, 2, 1, 0, 5, 4, 7, 6})
        out += b[i];
    return out + b.mid(8);
}

QByteArray asfObject(const char* id, const QByteArray& body) {
    // The size covers the object's own header too: 16 bytes of GUID and 8 of size.
    return guid(id) + le64(24 + body.size()) + body;
}

// A NUL-terminated UTF-16LE string, as ASF's texts are.
QByteArray wide(const QByteArray& utf8) {
    // The code units are copied in the host's byte order, which is UTF-16LE on a little-endian
    // machine. An empty text still yields the two terminator bytes.
    const QString s = QString::fromUtf8(utf8);
    return QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2) + QByteArray(2, '\0');
}

QByteArray box(const QByteArray& type, const QByteArray& body) {
    return be32(quint32(8 + body.size())) + type + body;
}

} // namespace

// Version 2 frames have a 3-byte size and no flags; later ones have a 4-byte size and two flag
// bytes. Only version 4 makes the frame size syncsafe: 201 bytes are 00 00 00 C9 in version 3 but
// 00 00 01 49 in version 4. The caller passes ids of the version's length and text already in the
// given encoding, since neither is converted.
QByteArray id3v2Tag(int version, char encoding, const Fields& frames) {
    QByteArray body;
    for (const auto& [id, text] : frames) {
        const QByteArray data = encoding + text;
        if (version == 2)
            body += id + be32(data.size()).right(3) + data;
        else
            body += id + (version == 4 ? syncsafe(data.size()) : be32(data.size())) + QByteArray(2, '\0') + data;
    }
    body += QByteArray(16, '\0'); // padding
    // The tag's size is syncsafe in every version and counts the padding but not this 10-byte
    // header.
    return QByteArray("ID3") + char(version) + '\0' + '\0' + syncsafe(body.size()) + body;
}

QByteArray id3v2File(int version, char encoding, const Fields& frames) {
    const QByteArray mpegHeader("\xFF\xFB\x90\x64", 4);
    // Header and zeros make 417 bytes, one MPEG-1 Layer III frame at 128 kbit/s and 44.1 kHz: 144
    // * 128000 / 44100, rounded down.
    return id3v2Tag(version, encoding, frames) + mpegHeader + QByteArray(413, '\0');
}

QByteArray flacFile(const Fields& comments) {
    // STREAMINFO: block sizes 4096, frame sizes unknown, 44100 Hz, 2 channels, 16 bits, 0 samples, no MD5.
    const QByteArray streamInfo = QByteArray("\x10\x00\x10\x00", 4) + QByteArray(6, '\0') +
                                  QByteArray("\x0A\xC4\x42\xF0", 4) + QByteArray(4, '\0') + QByteArray(16, '\0');
    const QByteArray comment = vorbisComments(comments);
    // Block headers are a type byte and a 24-bit length. In 0x84 the top bit marks the last
    // metadata block and 4 is the comment type, so a block added after it would need that bit
    // moved.
    return QByteArray("fLaC") + '\0' + be32(streamInfo.size()).right(3) + streamInfo + char(0x84) +
           be32(comment.size()).right(3) + comment + QByteArray("\xFF\xF8\x69\x08", 4) + QByteArray(64, '\0');
}

QByteArray opusFile(const Fields& comments) {
    const QByteArray head = QByteArray("OpusHead") + char(1) + char(2) + QByteArray("\x38\x01", 2) + le32(48000) +
                            QByteArray(2, '\0') + '\0';
    const QByteArray tags = QByteArray("OpusTags") + vorbisComments(comments);
    const QByteArray audio = oggPage(QByteArray("\xFC\xFF\xFE", 3), 0x04, 2);
    // The header and the tags each need a page of their own, numbered in sequence; 0x02 flags the
    // stream's first page and 0x04 its last.
    return oggPage(head, 0x02, 0) + oggPage(tags, 0x00, 1) + audio;
}

QByteArray m4aFile(const Fields& items) {
    QByteArray ilst;
    // Type 1 in the data box means UTF-8 text. A 4-byte text makes a 20-byte data box inside a
    // 28-byte item.
    for (const auto& [name, text] : items)
        ilst += box(name, box("data", be32(1) + be32(0) + text));
    const QByteArray hdlr = box("hdlr", QByteArray(8, '\0') + "mdirappl" + QByteArray(9, '\0'));
    // Unlike a plain container, meta has four version and flag bytes before its children.
    const QByteArray meta = box("meta", QByteArray(4, '\0') + hdlr + box("ilst", ilst));
    const QByteArray mvhd = box("mvhd", QByteArray(100, '\0'));
    return box("ftyp", QByteArray("M4A ") + be32(0) + "M4A mp42isom") + box("moov", mvhd + box("udta", meta)) +
           box("mdat", QByteArray(16, '\0'));
}

} // namespace tagfixtures

namespace tagfixtures {

QByteArray asfFile(const QByteArray& title, const QByteArray& author, const Fields& attributes) {
    // File Properties: file id, sizes, dates, counts, durations, flags (broadcast off), packet sizes, bit rate.
    const QByteArray fileProperties =
        asfObject("8CABDCA1-A947-11CF-8EE4-00C00C205365", QByteArray(16, '\0') + le64(0) + le64(0) + le64(0) +
                                                              le64(10'000'000) + le64(10'000'000) + le64(0) + le32(2) +
                                                              le32(3200) + le32(3200) + le32(128000));
    // Stream Properties of one audio stream: WAVEFORMATEX of WMA 2, 44.1 kHz, stereo.
    const QByteArray waveFormat = le16(0x161) + le16(2) + le32(44100) + le32(16000) + le16(3200) + le16(16) + le16(0);
    const QByteArray streamProperties =
        asfObject("B7DC0791-A9B7-11CF-8EE6-00C00C205365",
                  guid("F8699E40-5B4D-11CF-A8FD-00805F5C442B") + guid("20FB5700-5B55-11CF-A8FD-00805F5C442B") +
                      le64(0) + le32(waveFormat.size()) + le32(0) + le16(1) + le32(0) + waveFormat);
    const QByteArray texts[] = {wide(title), wide(author), wide(""), wide(""), wide("")};
    // All five lengths come before the first text. They count bytes including the terminator, so
    // an empty text has length 2.
    QByteArray description;
    for (const QByteArray& t : texts)
        description += le16(t.size());
    for (const QByteArray& t : texts)
        description += t;
    QByteArray extended = le16(attributes.size());
    for (const auto& [name, value] : attributes) {
        const QByteArray n = wide(name);
        const QByteArray v = wide(value);
        extended += le16(n.size()) + n + le16(0) + le16(v.size()) + v; // type 0: a Unicode string
    }
    const QByteArray objects = fileProperties + streamProperties +
                               asfObject("75B22633-668E-11CF-A6D9-00AA0062CE6C", description) +
                               asfObject("D2D0A440-E307-11D2-97F0-00A0C95EA850", extended);
    // The 4 is the number of objects in the header and must change when one is added or removed.
    const QByteArray header = asfObject("75B22630-668E-11CF-A6D9-00AA0062CE6C", le32(4) + char(1) + char(2) + objects);
    // The Data object: file id, no packets, reserved.
    return header +
           asfObject("75B22636-668E-11CF-A6D9-00AA0062CE6C", QByteArray(16, '\0') + le64(0) + char(1) + char(1));
}

} // namespace tagfixtures
