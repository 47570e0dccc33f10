#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace di3::core {

// How a playlist file is read, by its extension (letter case ignored) and the reader of its row in
// playlistTypes (core/file_types.h): the Windows forms (m3u, pls, asx, txt and any other), M3U8 (UTF-8
// lines, "#" lines are comments) and XSPF (XML).
enum class PlaylistFormat { Windows, M3u8, Xspf };
PlaylistFormat playlistFormat(const QString& path);

// The drive path that holds a host path ("/home/me/a.mp3"), nullopt when no drive does.
using DriveOfHost = std::function<std::optional<QString>(const QString& hostPath)>;

// An entry text as the readers take it from a playlist made on either system: a host path becomes the
// drive path that holds it when a drive does (else it stays as written); any other text with "/"
// separators gets backslashes ("rock/a.mp3", "../a.mp3", "E:/Rock/a.mp3"); a URL ("http://...") and a text
// without "/" stay as they are. nullopt when the text stays.
std::optional<QString> crossPlatformEntry(QStringView text, const DriveOfHost& toDrive);

// The path a "file:" URI names on this machine ("file:///home/me/a%20b.mp3" gives "/home/me/a b.mp3",
// "file:///E:/Music/a.mp3" the drive path "E:/Music/a.mp3"), percent-decoded as linkPath decodes it; nullopt
// for any other text: another scheme, no scheme, or another machine's authority. The one test of whether a
// playlist line is a file URI, for every reader and format.
std::optional<QString> fileUriPath(QStringView text);

// The path a link of M3U8 or XSPF names: a "file:" URI gives its host path, a relative URI its relative
// path, both percent-decoded (bytes that are not UTF-8 kept as host names keep them); a URI of another
// scheme stays as written. With percentDecoding false (M3U8 lines that are no URI) the text stays.
QString linkPath(QStringView link, bool percentDecoding);

// Whether the lines of a playlist of this format may be "file:" URIs: those of every format but XSPF, whose
// locations are URIs of their own (xspfLocations).
bool readsFileUris(PlaylistFormat format);

// The <location> texts of an XSPF playlist's tracks in their order, each as linkPath gives it, a relative one
// resolved against the xml:base in effect (an element's own, resolved against its parents'): a track's
// first location that names something (an empty one, or one that holds an element, which no URI does, gives
// way to the next). Text that is not well-formed UTF-16 (a lone surrogate) reads as U+FFFD. `wellFormed` is
// false for bytes that are not well-formed XML, and for a declaration of an encoding other than XML's own
// (UTF-8, UTF-16); the locations before the fault are still given.
QStringList xspfLocations(const QByteArray& bytes, bool* wellFormed = nullptr);
// xspfLocations one at a time, each handed to take as it is read, so that they are not held all at once;
// gives what xspfLocations sets in wellFormed.
bool forEachXspfLocation(const QByteArray& bytes, const std::function<void(QString&&)>& take);

} // namespace di3::core
