/*
 * Tries UTF-8 first because 8-bit text with accented letters seldom passes as valid UTF-8.
 */
#include "playback/tagtext.h"

#include "core/text_codec.h"

#include <QStringDecoder>

namespace di3::playback {

QString decodeTagText(const QByteArray& bytes, const QByteArray& codePage) {
    // Stateless makes a sequence cut off at the end an error.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return core::decode8Bit(bytes, codePage);
}

} // namespace di3::playback
