#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringView>

namespace di3::core {

// Extensions the program knows, in the letter case they are compared in. The explorer shows and unfolds
// only m3u, pls, asx, m3u8 and xspf playlists; txt playlists belong to the editor; asx is only ever read.
// m3u8 and xspf are the playlists of players on other systems.
inline constexpr QStringView musicExtensions[] = {u"mp3", u"wav", u"wma"};
inline constexpr QStringView playlistExtensions[] = {u"m3u", u"pls", u"asx", u"txt", u"m3u8", u"xspf"};

// The icons of the other systems' playlists, which the four-letter extension tells apart.
inline constexpr QStringView m3u8Icon = u"playlist_m3u8";
inline constexpr QStringView xspfIcon = u"playlist_xspf";

// The music test by ending: at least three characters, the last three exactly "mp3", "wav" or "wma".
// No dot is required; the comparison is case-sensitive. Also the entry test of the listing form.
bool je_hudba(QStringView text);

// The explorer's playlist test on a lower-cased file name: "*.pls", "*.m3u", "*.asx", "*.m3u8" or "*.xspf".
bool isListedPlaylistName(const QString& lowerName);
// The file list menu's playlist test on a full path, without lower-casing: the same five endings.
bool isPlaylistPath(const QString& path);
// The entry test of the editor form: the line matches "*.wav", "*.mp3" or "*.wma".
bool isEditorEntry(QStringView line);

// The extension-to-icon table, in the order it was filled.
class IconTable {
public:
    bool isEmpty() const { return entries_.isEmpty(); }
    qsizetype size() const { return entries_.size(); }
    const QList<QPair<QString, QString>>& entries() const { return entries_; }
    void add(const QString& extension, const QString& key);
    // The icon key of extension; "" for an extension without one.
    QString value(QStringView extension) const;

private:
    QList<QPair<QString, QString>> entries_;
};

// The process-wide table `ikony`; empty until inicializacia() has run.
const IconTable& ikony();

// The icon key of a name or line that passed one of the tests above: ikony of its last three characters;
// for a text ending in ".m3u8" or ".xspf" the icon of those playlists.
QString iconFor(const QString& text);

// Start-up: fills `ikony` when it is empty (a second run leaves it as it is) and resets the skin palette.
void inicializacia();

} // namespace di3::core
