#pragma once

#include <QByteArray>
#include <QString>

namespace di3::playback {

// A tag value as libmpv hands it over: UTF-8 when the bytes are valid UTF-8, else raw 8-bit text
// (an ID3v1 or RIFF INFO field), decoded in the given code page.
QString decodeTagText(const QByteArray& bytes, const QByteArray& codePage);

} // namespace di3::playback
