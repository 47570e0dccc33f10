#include "core/media.h"

#include "core/file_types.h"
#include "core/palette.h"

#include <algorithm>

namespace di3::core {

namespace {

IconTable& table() {
    static IconTable t;
    return t;
}

} // namespace

bool je_hudba(QStringView text) {
    return std::ranges::any_of(
        musicTypes, [&](const MusicType& t) { return t.takenBy(Place::FileList) && text.endsWith(t.extension); });
}

bool isListedPlaylistName(const QString& lowerName) {
    return endsWithPlaylistType(lowerName, Place::FileList);
}

bool isPlaylistPath(const QString& path) {
    return endsWithPlaylistType(path, Place::FileList);
}

bool isEditorEntry(QStringView line) {
    return endsWithMusicType(line, Place::EditorForm);
}

void IconTable::add(const QString& extension, const QString& key) {
    entries_.append({extension, key});
}

QString IconTable::value(QStringView extension) const {
    for (const auto& [ext, key] : entries_)
        if (ext == extension)
            return key;
    return {};
}

const IconTable& ikony() {
    return table();
}

QString iconFor(const QString& text) {
    for (const PlaylistType& t : playlistTypes)
        if (t.ikonySlot == noSlot && !t.icon.isEmpty() && endsWithExtension(text, t.extension))
            return t.icon.toString();
    return ikony().value(QStringView(text).right(3));
}

void inicializacia() {
    IconTable& t = table();
    if (t.isEmpty()) {
        QList<std::pair<unsigned, QPair<QString, QString>>> slots;
        for (const MusicType& m : musicTypes)
            if (m.ikonySlot != noSlot)
                slots.append({m.ikonySlot, {m.extension.toString(), m.icon.toString()}});
        for (const PlaylistType& p : playlistTypes)
            if (p.ikonySlot != noSlot)
                slots.append({p.ikonySlot, {p.extension.toString(), p.icon.toString()}});
        std::ranges::sort(slots, {}, &std::pair<unsigned, QPair<QString, QString>>::first);
        for (const auto& [slot, entry] : slots)
            t.add(entry.first, entry.second);
    }
    nastav_paletu();
}

} // namespace di3::core
