#include "core/text_codec.h"

#include "platform/hostpaths.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace di3::core {

QStringDecoder codePageDecoder(const QByteArray& codePage, QStringConverter::Flags flags) {
    QStringDecoder d(codePage.constData(), flags);
    if (d.isValid())
        return d;
    QStringDecoder fallback("windows-1250", flags);
    if (fallback.isValid())
        return fallback;
    return QStringDecoder(QStringConverter::Latin1, flags);
}

bool isUtf8Encoding(const QByteArray& name) {
    const QByteArray n = name.toLower();
    return n == "utf-8" || n == "utf8";
}

QString decode8Bit(const QByteArray& bytes, const QByteArray& codePage) {
    QStringDecoder d = codePageDecoder(codePage);
    QString text = d.decode(bytes);
    if (text.size() == bytes.size())
        return text;
    // A page that is not single-byte (UTF-8 set by mistake) would change the width: one byte, one character.
    QStringDecoder fallback = codePageDecoder("windows-1250");
    text = fallback.decode(bytes);
    return text.size() == bytes.size() ? text : QString::fromLatin1(bytes);
}

QString decodeTagText(const QByteArray& bytes, const QByteArray& codePage) {
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return decode8Bit(bytes, codePage);
}

std::optional<QString> decodeUtf16WithBom(QByteArrayView bytes) {
    const bool le = bytes.startsWith("\xFF\xFE");
    if (!le && !bytes.startsWith("\xFE\xFF"))
        return std::nullopt;
    QStringDecoder d(le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE, QStringConverter::Flag::Stateless);
    return QString(d.decode(bytes.sliced(2)));
}

QString decodePlaylist(const QByteArray& bytes, const QByteArray& codePage) {
    if (std::optional<QString> text = decodeUtf16WithBom(bytes))
        return std::move(*text);
    QByteArrayView body(bytes);
    if (body.startsWith("\xEF\xBB\xBF"))
        body = body.sliced(3);
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(body);
    if (!utf8.hasError())
        return text;
    text = QString(); // not held while the bytes are decoded again
    if (body.size() < bytes.size())
        return platform::hostText(body);
    QStringDecoder d = codePageDecoder(codePage);
    return d.decode(body);
}

std::optional<QByteArray> encodePlaylist(const QString& text, const QByteArray& encoding) {
    const bool hostBytes = platform::undecodableByteAt(text) >= 0;
    QStringEncoder enc;
    if (!isUtf8Encoding(encoding))
        enc = QStringEncoder(encoding.constData(), QStringConverter::Flag::Stateless);
    if (!enc.isValid()) // UTF-8, also in place of an encoding this system does not know
        return hostBytes ? QByteArray("\xEF\xBB\xBF") + platform::hostBytes(text) : text.toUtf8();
    if (hostBytes)
        return std::nullopt;
    QByteArray bytes = enc.encode(text);
    // Also catches 8-bit text whose bytes happen to form valid UTF-8, which a reader would take for UTF-8.
    if (enc.hasError() || decodePlaylist(bytes, encoding) != text)
        return text.toUtf8();
    return bytes;
}

} // namespace di3::core
