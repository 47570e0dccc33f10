/*
 * Answers which file types each place of the program takes, by walking the two constant tables in
 * their order. Playlist rows depend on their places alone; music rows must also be in use, which
 * one atomic bit mask records. useMusicTypes replaces that mask, and the music predicates read it
 * at each call, so their answers follow the settings only after it has run.
 */
#include "core/file_types.h"

#include <atomic>
#include <iterator>

namespace di3::core {

namespace {

// The mask is an unsigned, and shifting 1u by its full width or more would be undefined.
static_assert(std::size(musicTypes) <= 32, "one bit per music type");

// The first three rows are the ones without optIn, so this gives binary 111, which is 7.
constexpr unsigned defaultMusicTypes = [] {
    unsigned mask = 0;
    for (unsigned i = 0; i < std::size(musicTypes); ++i)
        if (!musicTypes[i].optIn)
            mask |= 1u << i;
    return mask;
}();

// One bit per row of musicTypes: set at start-up, read by the predicates on any thread.
std::atomic<unsigned> musicTypesUsed{defaultMusicTypes};

// "*." is tested before ".", and only one such prefix is dropped: " *.flac" gives "flac". The
// result is a view into the caller's text, which must outlive it.
QStringView bareName(QStringView name) {
    name = name.trimmed();
    if (name.startsWith(u"*."))
        return name.sliced(2);
    if (name.startsWith(u'.'))
        return name.sliced(1);
    return name;
}

QStringView filterOf(const PlaylistType& t, Place place) {
    return place == Place::EditorSave ? t.editorSaveFilter : t.searchSaveFilter;
}

} // namespace

// The row's distance from the table's start is its bit, so this holds only for a row of musicTypes
// itself, not for a copy. With mask 9, flac (row 3) gives 9 >> 3 & 1 = 1. Relaxed order is enough
// because the mask guards no other data.
bool MusicType::inUse() const {
    return musicTypesUsed.load(std::memory_order_relaxed) >> (this - musicTypes) & 1u;
}

// The mask is built from nothing at each call: "mp3" and "flac" give 1 | 8 = 9, and a repeated
// name sets the same bit again.
QStringList useMusicTypes(const QStringList& names) {
    unsigned mask = 0;
    QStringList unknown;
    for (const QString& name : names) {
        const QStringView bare = bareName(name);
        const auto row = std::find_if(std::begin(musicTypes), std::end(musicTypes), [&](const MusicType& t) {
            return bare.compare(t.extension, Qt::CaseInsensitive) == 0;
        });
        if (row == std::end(musicTypes))
            unknown.append(name);
        else
            mask |= 1u << (row - musicTypes);
    }
    musicTypesUsed.store(mask ? mask : defaultMusicTypes, std::memory_order_relaxed);
    return unknown;
}

QStringList musicTypesInUse() {
    QStringList out;
    for (const MusicType& t : musicTypes)
        if (t.inUse())
            out.append(t.extension.toString());
    return out;
}

// The strict size comparison comes first, so that the index of the dot can't fall below 0.
// "a.m3u8" does not match "m3u", as its ending differs.
bool endsWithExtension(QStringView text, QStringView extension, Qt::CaseSensitivity cs) {
    return text.size() > extension.size() && text.endsWith(extension, cs) &&
           text[text.size() - extension.size() - 1] == u'.';
}

const PlaylistType* playlistType(QStringView extension, Place place) {
    for (const PlaylistType& t : playlistTypes)
        if (t.takenBy(place) && t.extension == extension)
            return &t;
    return nullptr;
}

const MusicType* musicType(QStringView extension, Place place) {
    for (const MusicType& t : musicTypes)
        if (t.takenBy(place) && t.extension == extension)
            return &t;
    return nullptr;
}

bool endsWithPlaylistType(QStringView text, Place place) {
    for (const PlaylistType& t : playlistTypes)
        if (t.takenBy(place) && endsWithExtension(text, t.extension))
            return true;
    return false;
}

bool endsWithMusicType(QStringView text, Place place) {
    for (const MusicType& t : musicTypes)
        if (t.takenBy(place) && endsWithExtension(text, t.extension))
            return true;
    return false;
}

const PlaylistType* playlistTypeOf(QStringView path, Qt::CaseSensitivity cs) {
    for (const PlaylistType& t : playlistTypes)
        if (endsWithExtension(path, t.extension, cs))
            return &t;
    return nullptr;
}

// An asx target has a row but no writer, so it gets List just as an unknown extension does.
PlaylistWriter playlistWriter(QStringView target, Qt::CaseSensitivity cs) {
    const PlaylistType* t = playlistTypeOf(target, cs);
    return !t || t->writer == PlaylistWriter::None ? PlaylistWriter::List : t->writer;
}

QStringList saveFilters(Place place) {
    QStringList out;
    for (const PlaylistType& t : playlistTypes)
        if (t.takenBy(place) && !filterOf(t, place).isEmpty())
            out << filterOf(t, place).toString();
    return out;
}

// The rows are chosen by the same test as in saveFilters, so index i means the same type in both
// lists; for SearchSave they are m3u, txt, m3u8 and xspf.
QStringList saveExtensions(Place place) {
    QStringList out;
    for (const PlaylistType& t : playlistTypes)
        if (t.takenBy(place) && !filterOf(t, place).isEmpty())
            out << t.extension.toString();
    return out;
}

} // namespace di3::core
