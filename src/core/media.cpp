/*
 * Decides by a name's ending whether it counts as music or a playlist, and which icon key it gets.
 * The tests read the shared type lists, so a type's flags and place settle the answer. Icons come
 * from those lists for types without a slot, otherwise from one process-wide table, which
 * inicializacia() must fill before iconFor() can find slotted types.
 */
#include "core/media.h"

#include "core/file_types.h"
#include "core/palette.h"

#include <algorithm>
#include <iterator>

namespace di3::core {

namespace {

IconTable& table() {
    static IconTable t;
    return t;
}

} // namespace

bool je_hudba(QStringView text) {
    return std::ranges::any_of(musicTypes, [&](const MusicType& t) {
        return t.takenBy(Place::FileList) &&
               (t.optIn ? endsWithExtension(text, t.extension) : text.endsWith(t.extension));
    });
}

bool isListedPlaylistName(const QString& lowerName) { return endsWithPlaylistType(lowerName, Place::FileList); }

bool isPlaylistPath(const QString& path) { return endsWithPlaylistType(path, Place::FileList); }

bool isEditorEntry(QStringView line) { return endsWithMusicType(line, Place::EditorForm); }

void IconTable::add(const QString& extension, const QString& key) {
    // Duplicates are not checked: value() returns the first match, so a later entry with the same
    // extension is never found.
    entries_.append({extension, key});
}

QString IconTable::value(QStringView extension) const {
    for (const auto& [ext, key] : entries_)
        if (ext == extension)
            return key;
    return {};
}

const IconTable& ikony() { return table(); }

QString iconFor(const QString& text) {
    // Slotless types go first because the table lookup sees three characters: "a.m3u8" would be
    // looked up as "3u8".
    for (const PlaylistType& t : playlistTypes)
        if (t.ikonySlot == noSlot && !t.icon.isEmpty() && endsWithExtension(text, t.extension))
            return t.icon.toString();
    for (const MusicType& t : musicTypes)
        if (t.ikonySlot == noSlot && t.inUse() && endsWithExtension(text, t.extension))
            return t.icon.toString();
    return ikony().value(QStringView(text).right(3));
}

void inicializacia() {
    IconTable& t = table();
    // Sized for all types together, so each slot must be unique and below that total; places no
    // type claims stay empty and are skipped below.
    if (t.isEmpty()) {
        // Filled in the order of the types' slots, music and playlists mixed as the table always was.
        QList<QPair<QString, QString>> bySlot(std::size(musicTypes) + std::size(playlistTypes));
        for (const MusicType& m : musicTypes)
            if (m.ikonySlot != noSlot)
                bySlot[m.ikonySlot] = {m.extension.toString(), m.icon.toString()};
        for (const PlaylistType& p : playlistTypes)
            if (p.ikonySlot != noSlot)
                bySlot[p.ikonySlot] = {p.extension.toString(), p.icon.toString()};
        for (const auto& [extension, key] : bySlot)
            if (!extension.isEmpty())
                t.add(extension, key);
    }
    setSkinColours();
}

} // namespace di3::core
