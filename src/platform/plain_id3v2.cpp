/*
 * Pulls the title and artist out of the first bytes of an MP3 file by walking its tag frame by
 * frame, and gives up with nullopt at the first thing it does not handle. The tag header is
 * checked first, then each frame header; a wanted frame goes to frameText, which has oneValue cut
 * out its single value and then decodes that by the frame's encoding byte. The helpers keep no
 * state and work on views into the caller's bytes; the texts returned are copies.
 */
#include "platform/plain_id3v2.h"

#include <QStringDecoder>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace di3::platform {

namespace {

// The cast keeps bytes from 0x80 up from turning negative where char is signed, which would spoil
// the comparisons and shifts below. The index is not checked here: callers test the size first.
uchar at(QByteArrayView b, qsizetype i) {
    return uchar(b[i]);
}

// A 28-bit size in four bytes of seven bits each; nullopt where a byte has its high bit set.
std::optional<quint32> syncSafe(QByteArrayView b) {
    quint32 v = 0;
    for (qsizetype i = 0; i < 4; ++i) {
        if (at(b, i) & 0x80)
            return std::nullopt;
        // Seven bits a step: 00 00 02 01 gives 2 * 128 + 1 = 257.
        v = v << 7 | at(b, i);
    }
    return v;
}

// Each byte is widened before its shift, since a top byte of 0x80 or more would overflow an int.
// 00 00 02 01 gives 513 here, against 257 in syncSafe.
quint32 bigEndian(QByteArrayView b) {
    return quint32(at(b, 0)) << 24 | quint32(at(b, 1)) << 16 | quint32(at(b, 2)) << 8 | at(b, 3);
}

// The one non-empty value of a text, its values ended by `delimiter` at offsets that are multiples of `align`;
// "" for none, nullopt for several.
std::optional<QByteArrayView> oneValue(QByteArrayView text, QByteArrayView delimiter, qsizetype align) {
    std::optional<QByteArrayView> found;
    qsizetype start = 0;
    // With a two-byte delimiter, 41 00 00 00 42 00 must not be cut at offset 1, where two NULs
    // also meet: stepping by align finds the pair at offset 2. The second value, 42 00, then makes
    // the answer nullopt.
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() &&
               !(end + delimiter.size() <= text.size() && text.sliced(end, delimiter.size()) == delimiter))
            end += align;
        // A step of two can pass the end of a text of odd length; the clamp keeps the slice
        // inside, and utf16 then refuses the odd size.
        end = std::min(end, text.size());
        // Empty values are skipped, so closing or doubled delimiters do not count as further
        // values.
        if (end > start) {
            if (found)
                return std::nullopt;
            found = text.sliced(start, end - start);
        }
        start = end + delimiter.size();
    }
    return found.value_or(QByteArrayView());
}

// U+FFFD is what a decoder puts in for bytes it cannot read, so a text that holds it is refused as
// well.
bool basicPlane(const QString& s) {
    return std::none_of(s.begin(), s.end(),
                        [](QChar c) { return c.isSurrogate() || c == QChar::ReplacementCharacter; });
}

std::optional<QString> utf16(QByteArrayView bytes, bool bigEndianOrder) {
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    QString out(bytes.size() / 2, Qt::Uninitialized);
    std::memcpy(out.data(), bytes.data(), size_t(bytes.size()));
    if (bigEndianOrder)
        for (QChar& c : out)
            c = QChar(qbswap(c.unicode()));
    if (!basicPlane(out))
        return std::nullopt;
    return out;
}

// A text frame's content: its encoding byte, then its values.
std::optional<QString> frameText(QByteArrayView data, int version) {
    if (data.isEmpty())
        return std::nullopt;
    const uchar encoding = at(data, 0);
    const QByteArrayView body = data.sliced(1);
    // Encodings 2 and 3 came with ID3v2.4; in a 2.3 tag they are refused.
    if (encoding > 1 && version < 4)
        return std::nullopt;
    const bool wide = encoding == 1 || encoding == 2;
    const std::optional<QByteArrayView> value =
        oneValue(body, wide ? QByteArrayView("\0\0", 2) : QByteArrayView("\0", 1), wide ? 2 : 1);
    if (!value)
        return std::nullopt;
    std::optional<QString> text;
    switch (encoding) {
    case 0:
        text = QString::fromLatin1(*value);
        break;
    case 1: {
        // An empty text needs no byte-order mark: it is an empty title or artist, not a failure.
        if (value->isEmpty()) {
            text = QString();
            break;
        }
        if (value->size() < 2)
            return std::nullopt;
        const bool le = at(*value, 0) == 0xFF && at(*value, 1) == 0xFE;
        const bool be = at(*value, 0) == 0xFE && at(*value, 1) == 0xFF;
        if (!le && !be)
            return std::nullopt;
        text = utf16(value->sliced(2), be);
        break;
    }
    case 2:
        // This encoding has a fixed byte order and no mark; a mark would otherwise stay in the
        // text as a character.
        if (value->size() >= 2 &&
            ((at(*value, 0) == 0xFE && at(*value, 1) == 0xFF) || (at(*value, 0) == 0xFF && at(*value, 1) == 0xFE)))
            return std::nullopt;
        text = utf16(*value, true);
        break;
    case 3: {
        if (value->startsWith("\xEF\xBB\xBF"))
            return std::nullopt;
        // Stateless makes a sequence cut off at the end an error instead of something held back
        // for a next call.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString s = decoder.decode(*value);
        if (decoder.hasError() || !basicPlane(s))
            return std::nullopt;
        text = std::move(s);
        break;
    }
    default:
        return std::nullopt;
    }
    if (text)
        *text = text->trimmed();
    return text;
}

} // namespace

std::optional<TitleAndArtist> plainId3v2TitleAndArtist(QByteArrayView head) {
    if (head.size() < 10 || !head.startsWith("ID3"))
        return std::nullopt;
    const int version = at(head, 3);
    if ((version != 3 && version != 4) || at(head, 4) != 0 || at(head, 5) != 0)
        return std::nullopt;
    const std::optional<quint32> size = syncSafe(head.sliced(6, 4));
    // The audio right after the tag: an MPEG frame's sync within the bytes read.
    if (!size || 10 + qsizetype(*size) + 2 > head.size())
        return std::nullopt;
    // The stored size leaves out the ten header bytes: a size of 257 puts the end at 267, and head
    // must hold 269 bytes for the two tested next.
    const qsizetype end = 10 + qsizetype(*size);
    if (at(head, end) != 0xFF || (at(head, end + 1) & 0xE0) != 0xE0)
        return std::nullopt;
    std::optional<QString> title;
    std::optional<QString> artist;
    qsizetype pos = 10;
    while (pos + 10 <= end && head[pos] != '\0') {
        const QByteArrayView id = head.sliced(pos, 4);
        if (!std::all_of(id.begin(), id.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }))
            return std::nullopt;
        // Version 4 stores frame sizes in seven-bit bytes, version 3 as plain 32-bit numbers;
        // mixing them up would lose the place of the next frame from 128 bytes on.
        const std::optional<quint32> frameSize = version == 4
                                                     ? syncSafe(head.sliced(pos + 4, 4))
                                                     : std::optional<quint32>(bigEndian(head.sliced(pos + 4, 4)));
        // The loop condition leaves end - pos - 10 at zero or more, and a size within it keeps
        // both the data and the next pos inside the tag.
        if (!frameSize || *frameSize == 0 || qsizetype(*frameSize) > end - pos - 10 || at(head, pos + 8) != 0 ||
            at(head, pos + 9) != 0)
            return std::nullopt;
        const QByteArrayView data = head.sliced(pos + 10, *frameSize);
        std::optional<QString>* wanted = id == "TIT2" ? &title : id == "TPE1" ? &artist : nullptr;
        // The first frame of each kind counts and later ones are passed over. A wanted text that
        // cannot be read fails the whole tag, so that no half answer is returned.
        if (wanted && !*wanted) {
            *wanted = frameText(data, version);
            if (!*wanted)
                return std::nullopt;
        }
        pos += 10 + qsizetype(*frameSize);
    }
    // A frame id that starts with a NUL byte starts the padding, which is not read further.
    return TitleAndArtist{title.value_or(QString()), artist.value_or(QString())};
}

} // namespace di3::platform
