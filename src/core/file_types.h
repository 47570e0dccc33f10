#pragma once

#include "core/playlist_formats.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <initializer_list>

namespace di3::core {

// The places of the program that take a type of file. A row of the tables below lists the places that take
// its type; a new type is a new row.
enum class Place : unsigned {
    FileList = 1u << 0,    // the explorer's file list shows it (a playlist unfolded), its menu offers to edit it
    PlayQueue = 1u << 1,   // the built-in player reads it as a playlist, not as a file to play
    PlayerSteps = 1u << 2, // the built-in player's previous and next step through it
    EditorForm = 1u << 3,  // music: an entry of the editor's playlist form ("*.mp3")
    EditorDrop = 1u << 4,  // the playlist editor takes it dropped (a playlist is added, music is an entry)
    EditorSave = 1u << 5,  // a type of the editor's save dialog
    SearchScan = 1u << 6,  // the search finds it
    SearchEdit = 1u << 7,  // the search's menu offers to edit it
    SearchSave = 1u << 8,  // a type of the search's save dialog
    SearchAsks = 1u << 9,  // the search's save asks about it as a playlist, or counts it as music
    Convert = 1u << 10,    // a type di3-cli convert --to writes
};

constexpr unsigned operator|(Place a, Place b) {
    return unsigned(a) | unsigned(b);
}
constexpr unsigned operator|(unsigned a, Place b) {
    return a | unsigned(b);
}

// How a playlist is written: one drive path per line, the PLS form, or the forms for players on other systems.
enum class PlaylistWriter { None, List, Pls, M3u8, Xspf };

struct PlaylistType {
    QStringView extension;        // lower case, without the dot
    PlaylistFormat reader;        // how it is read
    PlaylistWriter writer;        // how it is written; None: only ever read
    QStringView icon;             // its icon key, "" for none
    unsigned ikonySlot;           // its place in `ikony` (looked up by the last three characters), noSlot for none
    QStringView editorSaveFilter; // its type in the editor's save dialog, "" when not offered there
    QStringView searchSaveFilter; // its type in the search's save dialog, "" when not offered there
    unsigned places;              // the Place values that take it
    bool takenBy(Place p) const { return places & unsigned(p); }
};

struct MusicType {
    QStringView extension; // lower case, without the dot
    QStringView icon;
    unsigned ikonySlot;
    unsigned places;
    bool optIn;       // in use only where the settings' `[media] types=` names it (see useMusicTypes)
    QStringView mime; // its MIME type, as the desktop names it
    // Whether its type is in use and place takes it.
    bool takenBy(Place p) const { return (places & unsigned(p)) && inUse(); }
    bool inUse() const;
};

inline constexpr unsigned noSlot = ~0u;

// The playlists the program reads and writes, in the order the save dialogs offer them. asx is only ever
// read; txt belongs to the editor; m3u8 and xspf are the playlists of players on other systems, whose icons
// the four-letter extension tells apart.
inline constexpr PlaylistType playlistTypes[] = {
    {u"m3u", PlaylistFormat::Windows, PlaylistWriter::List, u"winamp6", 2, u"Playlist Winampu (*.m3u)",
     u"playlist Winampu (*.m3u)",
     Place::FileList | Place::PlayQueue | Place::PlayerSteps | Place::EditorDrop | Place::EditorSave |
         Place::SearchScan | Place::SearchEdit | Place::SearchSave | Place::SearchAsks | Place::Convert},
    {u"pls", PlaylistFormat::Windows, PlaylistWriter::Pls, u"winamp10", 3, u"Playlist PLS (*.pls)", u"",
     Place::FileList | Place::PlayQueue | Place::PlayerSteps | Place::EditorDrop | Place::EditorSave |
         Place::SearchScan | Place::SearchEdit | Place::SearchAsks | Place::Convert},
    {u"asx", PlaylistFormat::Windows, PlaylistWriter::None, u"winamp12", 5, u"", u"",
     Place::FileList | Place::PlayQueue | Place::SearchScan | Place::SearchEdit},
    {u"txt", PlaylistFormat::Windows, PlaylistWriter::List, u"", noSlot, u"textový súbor (*.txt)",
     u"Textový súbor (*.txt)", Place::PlayQueue | Place::EditorDrop | Place::EditorSave | Place::SearchSave},
    {u"m3u8", PlaylistFormat::M3u8, PlaylistWriter::M3u8, u"playlist_m3u8", noSlot, u"Playlist M3U8 (*.m3u8)",
     u"Playlist M3U8 (*.m3u8)",
     Place::FileList | Place::PlayQueue | Place::PlayerSteps | Place::EditorDrop | Place::EditorSave |
         Place::SearchScan | Place::SearchEdit | Place::SearchSave | Place::SearchAsks | Place::Convert},
    {u"xspf", PlaylistFormat::Xspf, PlaylistWriter::Xspf, u"playlist_xspf", noSlot, u"Playlist XSPF (*.xspf)",
     u"Playlist XSPF (*.xspf)",
     Place::FileList | Place::PlayQueue | Place::PlayerSteps | Place::EditorDrop | Place::EditorSave |
         Place::SearchScan | Place::SearchEdit | Place::SearchSave | Place::SearchAsks | Place::Convert},
};

inline constexpr unsigned musicPlaces =
    Place::FileList | Place::EditorForm | Place::EditorDrop | Place::SearchScan | Place::SearchAsks;

// The music the program plays and lists; the order is the one a relink candidate's type is ranked in. The
// first three are always in use unless the settings leave them out; the others are in use only where the
// settings name them, and share their icons by family (lossless with the wave, lossy with the note).
inline constexpr MusicType musicTypes[] = {
    {u"mp3", u"winamp1", 0, musicPlaces, false, u"audio/mpeg"},
    {u"wav", u"winamp5", 1, musicPlaces, false, u"audio/x-wav"},
    {u"wma", u"winamp4", 4, musicPlaces, false, u"audio/x-ms-wma"},
    {u"flac", u"music_flac", noSlot, musicPlaces, true, u"audio/flac"},
    {u"ogg", u"music_ogg", noSlot, musicPlaces, true, u"audio/ogg"},
    {u"oga", u"music_ogg", noSlot, musicPlaces, true, u"audio/ogg"},
    {u"opus", u"music_ogg", noSlot, musicPlaces, true, u"audio/x-opus+ogg"},
    {u"m4a", u"music_aac", noSlot, musicPlaces, true, u"audio/mp4"},
    {u"aac", u"music_aac", noSlot, musicPlaces, true, u"audio/aac"},
    {u"ape", u"music_lossless", noSlot, musicPlaces, true, u"audio/x-ape"},
    {u"wv", u"music_lossless", noSlot, musicPlaces, true, u"audio/x-wavpack"},
    {u"mpc", u"music_mpc", noSlot, musicPlaces, true, u"audio/x-musepack"},
};

// The longest music extension, without its dot.
inline constexpr qsizetype longestMusicExtension = [] {
    qsizetype n = 0;
    for (const MusicType& t : musicTypes)
        n = std::max(n, t.extension.size());
    return n;
}();

// Sets the music types in use from the names the settings' `[media] types=` gives: those named are in use,
// the others not. A name is matched whatever its letter case, after a leading "*." or "." (" FLAC", ".flac"
// and "*.flac" name flac). An empty list, or one that names no music type, keeps the default: the types
// without optIn. Returns the names that name no music type, which are left out. Call it once at start-up,
// before any worker runs; the predicates read the types in use from any thread.
QStringList useMusicTypes(const QStringList& names);
// The extensions of the music types in use, in the table's order.
QStringList musicTypesInUse();

// The row whose extension is exactly `extension` (letter case as given) when `place` takes it, else nullptr.
const PlaylistType* playlistType(QStringView extension, Place place);
const MusicType* musicType(QStringView extension, Place place);

// Whether text ends in a dot and extension.
bool endsWithExtension(QStringView text, QStringView extension, Qt::CaseSensitivity cs = Qt::CaseSensitive);

// Whether text ends in a dot and the extension of a playlist (music) type that place takes, letter case as
// written ("E:\x\a.m3u" yes, "a.M3U" no).
bool endsWithPlaylistType(QStringView text, Place place);
bool endsWithMusicType(QStringView text, Place place);

// The row of the type whose extension path ends in (after a dot), nullptr for none.
const PlaylistType* playlistTypeOf(QStringView path, Qt::CaseSensitivity cs);

// The writer of the type whose extension target ends in (after a dot); List for any other or one only
// ever read.
PlaylistWriter playlistWriter(QStringView target, Qt::CaseSensitivity cs);

// The save-dialog types of a place (EditorSave or SearchSave), in the table's order, and their extensions.
QStringList saveFilters(Place place);
QStringList saveExtensions(Place place);

} // namespace di3::core
