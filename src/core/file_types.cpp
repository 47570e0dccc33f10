#include "core/file_types.h"

namespace di3::core {

namespace {

QStringView filterOf(const PlaylistType& t, Place place) {
    return place == Place::EditorSave ? t.editorSaveFilter : t.searchSaveFilter;
}

} // namespace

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

QStringList saveExtensions(Place place) {
    QStringList out;
    for (const PlaylistType& t : playlistTypes)
        if (t.takenBy(place) && !filterOf(t, place).isEmpty())
            out << t.extension.toString();
    return out;
}

} // namespace di3::core
