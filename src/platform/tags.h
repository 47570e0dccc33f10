#pragma once

#include <QString>

namespace di3::platform {

// The text tags of a music file beyond ID3v1: ID3v2 (2.2-2.4), APE, Vorbis comments, MP4 and ASF.
struct FileTags {
    QString title;
    QString artist;
    QString album;
    QString year; // "" without one
    QString comment;
    bool empty() const {
        return title.isEmpty() && artist.isEmpty() && album.isEmpty() && year.isEmpty() && comment.isEmpty();
    }
};

// The tags of the regular file at hostPath, read without its audio properties and without writing to it.
// A file TagLib cannot parse (a broken tag, an unknown type), and anything but a regular file, gives no tags.
FileTags readHostTags(const QString& hostPath);

} // namespace di3::platform
