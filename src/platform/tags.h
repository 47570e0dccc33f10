#pragma once

#include "platform/fserror.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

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

// How the texts of a RIFF INFO chunk, which name no encoding, are decoded (their bytes up to the first NUL).
using EightBitText = std::function<QString(const QByteArray&)>;

class HostStream;

// A music file opened once for all of its tags: the last bytes, where an ID3v1 tag is, and the other tags are
// served from that one open, from one read of its first 4 kB and one of its last 512 bytes. Nothing is
// written to it.
class HostTagFile {
public:
    explicit HostTagFile(const QString& hostPath);
    explicit HostTagFile(const QByteArray& hostBytes); // the host path's own bytes (hostBytes)
    ~HostTagFile();
    HostTagFile(const HostTagFile&) = delete;
    HostTagFile& operator=(const HostTagFile&) = delete;

    // Why the file could not be opened: 53 for a path without a regular file (a FIFO is not opened for
    // reading, which would wait for a writer), or the error of the open. ok() once it is open.
    const FsError& error() const { return error_; }
    // The last `count` bytes (fewer when the file is shorter), as FileSystem::readTail reads them.
    FsError readTail(qint64 count, QByteArray& out);
    // The other tags, by TagLib, which is not asked where the file's first and last bytes show no tag it
    // could find. A file TagLib cannot parse (a broken tag, an unknown type) gives no tags. Without eightBit the
    // texts of a RIFF INFO chunk are read as UTF-8.
    FileTags otherTags(const EightBitText& eightBit = {});
    // otherTags()'s title and artist; an MP3 file's plain ID3v2 tag, the most common case, is read without
    // TagLib, to the same texts.
    FileTags otherTitleAndArtist();

private:
    bool mayHoldTags();
    bool tagsAtEnd(); // an APE or an ID3v1 tag

    std::unique_ptr<HostStream> stream_;
    FsError error_;
};

// The other tags of the regular file at hostPath: HostTagFile(hostPath).otherTags(eightBit).
FileTags readHostTags(const QString& hostPath, const EightBitText& eightBit = {});

} // namespace di3::platform
