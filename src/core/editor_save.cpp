#include "core/editor_save.h"

#include "core/editor_items.h"
#include "core/playlist_reader.h"
#include "core/playlist_writer.h"
#include "core/relative_link.h"
#include "core/time_slice.h"
#include "core/wildcard.h"
#include "platform/filesystem.h"
#include "platform/winpath.h"

namespace di3::core {

namespace {

// The text of the existing files among `count` items, the key of item i made by keyAt(i) when it is due.
template <class KeyAt>
PlaylistText savedText(platform::PathLookup& lookup, qsizetype count, KeyAt keyAt, const QString& folder,
                       const QString& target, bool relative, const QByteArray& encoding,
                       const std::function<void()>& yield) {
    TimeSlice slice(yield);
    PlaylistText text(matches(target, u"*.pls"), encoding);
    const QString base = relative ? winpath::parentFolder(target) : QString();
    for (qsizetype i = 0; i < count; ++i) {
        const std::optional<QString> key = keyAt(i);
        if (key) {
            const QString path = cesta_odkazu(lookup, *key, folder);
            if (!path.isEmpty())
                text.add(relative ? relativeLink(path, base) : path);
        }
        slice.tick();
    }
    return text;
}

EditorSave written(platform::FileSystem& fs, PlaylistText&& text, const QString& target) {
    EditorSave out;
    const std::optional<platform::FileInfo> old = fs.info(target);
    out.newFile = !old || old->folder;
    if (old && !old->folder && old->readOnly && (old->hidden || old->system)) {
        out.error = platform::FsError::make(platform::fserr::PathFileAccess);
        return out;
    }
    const int count = int(text.count());
    // The read-only attribute goes with the replaced file, never before it: a failed save keeps it.
    out.error = fs.writeFile(target, text.takeBytes(), platform::FileSystem::ReadOnly::Replace);
    if (out.error.ok())
        out.written = count;
    return out;
}

} // namespace

EditorSave ulozit_playlist(platform::FileSystem& fs, const QStringList& keys, const QString& folder,
                           const QString& target, bool relative, const QByteArray& encoding,
                           const std::function<void()>& yield) {
    const std::unique_ptr<platform::PathLookup> lookup = fs.lookup();
    PlaylistText text = savedText(
        *lookup, keys.size(), [&](qsizetype i) { return std::optional<QString>(keys[i]); }, folder, target,
        relative, encoding, yield);
    return written(fs, std::move(text), target);
}

EditorSave ulozit_playlist(platform::FileSystem& fs, platform::PathLookup& lookup, PlaylistEntries&& entries,
                           const QSet<int>& without, const QString& folder, const QString& target, bool relative,
                           const QByteArray& encoding) {
    PlaylistText text = savedText(
        lookup, entries.size(),
        [&](qsizetype i) -> std::optional<QString> {
            const int number = int(i + 1);
            const QStringView entry = entries.textAt(i);
            if (without.contains(number) || pathTooLong(entry, editorReader))
                return std::nullopt;
            return itemKey(number, entry.toString());
        },
        folder, target, relative, encoding, {});
    entries = PlaylistEntries();
    return written(fs, std::move(text), target);
}

} // namespace di3::core
