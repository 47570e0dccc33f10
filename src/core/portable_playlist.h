#pragma once

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <stop_token>

namespace di3::platform {
class FileSystem;
} // namespace di3::platform

namespace di3::core {

// Playlists written for players on other systems (M3U8 and XSPF): UTF-8, links that every player reads.

struct PortableEntry {
    QString link;   // a host path ("/home/me/Music/a.mp3") or a relative link ("rock/a.mp3")
    QString host;   // the file's host path
    QString artist; // from the file's ID3v1 tag, else its other tags; "" without one
    QString title;
};

// "#EXTM3U", then for each entry "#EXTINF:-1,Artist - Title" when its tag names either (the one it names
// alone otherwise) and its link as playerLine gives it; each line ended by LF. Never a byte-order mark: a
// name that is not UTF-8 goes as its file URI.
QString m3u8Form(const QList<PortableEntry>& entries);

// Whether a player could read a link written as a plain line of M3U or PLS as something else: it starts
// with "#" (a comment) or a space, or ends with one (trimmed), or holds "#" or "%" (read as a URI's fragment
// or escape), a line end, or bytes that are not UTF-8.
bool misreadableLink(QStringView link);

// The line of a playlist for players on other systems that names the file at host through link (its host
// path, or a relative "/" link): the link itself; a relative link that only starts with a space with "./"
// before it; any other link a player could misread as the file URI of host, percent-encoded.
QString playerLine(const QString& link, const QString& host);

// An XSPF version 1 playlist: a <track> per entry with its <location> (a host path as a "file://" URI, a
// relative link as a relative URI, their bytes percent-encoded) and the <title> and <creator> its tag gives,
// XML-escaped.
QString xspfForm(const QList<PortableEntry>& entries);

// A link as an XSPF location: "file://" and the percent-encoded bytes of a host path, or the percent-encoded
// bytes of a relative link ("/" kept).
QString locationUri(const QString& link);

// The entries for the files at paths (drive paths, in order) as a playlist at target links them: each file's
// host path, or with relative, when the file is on the target's drive, the path from the target's host
// folder to it ("a.mp3", "rock/a.mp3", "../music/a.mp3") with the given separator; the title and artist of
// its ID3v1 tag read in codePage. A path without a regular file is left out and counted in missing (when
// given). Each file is looked up and its tag read in one step.
QList<PortableEntry> portableEntries(const platform::FileSystem& fs, const QStringList& paths, const QString& target,
                                     bool relative, const QByteArray& codePage, QChar separator = u'/',
                                     qsizetype* missing = nullptr);

// portableEntries one at a time, each handed to take as soon as it is made, for `count` paths given by pathAt
// (an empty one, an invalid link, is left out uncounted); false when stopped.
bool forEachPortableEntry(const platform::FileSystem& fs, qsizetype count,
                          const std::function<QString(qsizetype)>& pathAt, const QString& target, bool relative,
                          const QByteArray& codePage, QChar separator, qsizetype* missing,
                          const std::function<void(PortableEntry&&)>& take, std::stop_token stop = {});

// The text of target's format (XSPF for "*.xspf", any letter case; M3U8 otherwise).
QString portableForm(const QString& target, const QList<PortableEntry>& entries);

// portableForm built entry by entry and encoded a piece at a time, so that a long list is held once, as
// its bytes: joined, the pieces are those encodePlaylist gives for the whole text in UTF-8 (for
// FileSystem::writePieces, which never joins them).
class PortableText {
public:
    explicit PortableText(const QString& target);
    void add(const PortableEntry& e);
    qsizetype count() const { return count_; }
    QList<QByteArray> takePieces();

private:
    void encodePiece();
    bool xspf_;
    QString text_; // the entries not encoded yet
    QList<QByteArray> pieces_;
    qsizetype count_ = 0;
    bool hostBytes_ = false;
};

} // namespace di3::core
