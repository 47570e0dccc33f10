#include "core/editor_save.h"

#include "core/editor_items.h"
#include "core/playlist_reader.h"
#include "core/playlist_writer.h"
#include "core/relative_link.h"
#include "core/wildcard.h"
#include "platform/filesystem.h"
#include "platform/winpath.h"

#include <utility>

namespace di3::core {

namespace {

// The text of the existing files among `count` items, the path of item i given by pathAt(i) when it is due
// ("" for an invalid link).
template <class PathAt>
std::optional<PlaylistText> savedText(qsizetype count, PathAt pathAt, const QString& target, bool relative,
                                      const QByteArray& encoding, std::stop_token stop) {
    PlaylistText text(matches(target, u"*.pls"), encoding);
    const QString base = relative ? winpath::parentFolder(target) : QString();
    for (qsizetype i = 0; i < count; ++i) {
        if (stop.stop_requested())
            return std::nullopt;
        const QString path = pathAt(i);
        if (!path.isEmpty())
            text.add(relative ? relativeLink(path, base) : path);
    }
    return text;
}

EditorSave written(platform::FileSystem& fs, std::optional<PlaylistText>&& saved, const QString& target) {
    EditorSave out;
    if (!saved)
        return out; // stopped: nothing written
    PlaylistText& text = *saved;
    const std::optional<platform::FileInfo> old = fs.info(target);
    out.newFile = !old || old->folder;
    if (old && !old->folder && old->readOnly && (old->hidden || old->system)) {
        out.error = platform::FsError::make(platform::fserr::PathFileAccess);
        return out;
    }
    const int count = int(text.count());
    // The read-only attribute goes with the replaced file, never before it: a failed save keeps it.
    const std::optional<QByteArray> bytes = text.takeBytes();
    if (!bytes) {
        out.error = text.refusal();
        return out;
    }
    out.error = fs.writeFile(target, *bytes, platform::FileSystem::ReadOnly::Replace);
    if (out.error.ok())
        out.written = count;
    return out;
}

} // namespace

EditorSave ulozit_playlist(platform::FileSystem& fs, const QStringList& keys, const QString& folder,
                           const QString& target, bool relative, const QByteArray& encoding, std::stop_token stop) {
    // One look-up for the whole list: its items share few folders, each listed once.
    const std::unique_ptr<platform::PathLookup> lookup = fs.lookup();
    std::optional<PlaylistText> text = savedText(
        keys.size(), [&](qsizetype i) { return cesta_odkazu(*lookup, keys[i], folder); }, target, relative, encoding,
        stop);
    return written(fs, std::move(text), target);
}

EditorSave saveEntries(platform::FileSystem& fs, PlaylistEntries&& entries, const QString& folder,
                       const QString& target, bool relative, const QByteArray& encoding) {
    const std::unique_ptr<platform::PathLookup> lookup = fs.lookup();
    std::optional<PlaylistText> text = savedText(entries.size(),
                                  [&](qsizetype i) {
                                      const QStringView entry = entries.textAt(i);
                                      return pathTooLong(entry, editorReader)
                                                 ? QString()
                                                 : cesta_odkazu(*lookup, itemKey(int(i + 1), entry.toString()), folder);
                                  },
                                  target, relative, encoding, {});
    entries = PlaylistEntries();
    return written(fs, std::move(text), target);
}

EditorSave saveResolvedPaths(platform::FileSystem& fs, QStringList&& paths, const QString& target, bool relative,
                             const QByteArray& encoding) {
    std::optional<PlaylistText> text = savedText(paths.size(), [&](qsizetype i) { return std::exchange(paths[i], QString()); }, target,
                                  relative, encoding, {});
    paths = QStringList();
    return written(fs, std::move(text), target);
}

} // namespace di3::core
