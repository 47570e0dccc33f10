#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace di3::platform {

struct TitleAndArtist {
    QString title;
    QString artist;
};

// The title (TIT2) and artist (TPE1) of the ID3v2.3 or 2.4 tag at the start of an MP3 file's first bytes,
// when that tag is plain: whole within `head` and followed there by an MPEG frame, without unsynchronisation,
// an extended header or a footer, its frames without flags, each text one value in Latin-1, UTF-16 with a
// byte-order mark, UTF-16BE or UTF-8, all within the Basic Multilingual Plane. Such a tag reads here to
// TagLib's texts, trimmed; any other tag gives nullopt, for TagLib to read.
std::optional<TitleAndArtist> plainId3v2TitleAndArtist(QByteArrayView head);

} // namespace di3::platform
