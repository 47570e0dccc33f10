#include "core/editor_save.h"

#include "core/editor_items.h"
#include "core/playlist_formats.h"
#include "core/playlist_writer.h"
#include "core/portable_playlist.h"
#include "core/relative_link.h"
#include "core/time_slice.h"
#include "core/wildcard.h"
#include "platform/filesystem.h"
#include "platform/winpath.h"

namespace di3::core {

QStringList collectSavePaths(const platform::FileSystem& fs, const QStringList& keys, const QString& folder,
                             const QString& target, bool relative, const std::function<void()>& yield) {
    TimeSlice slice(yield);
    QStringList paths;
    for (const QString& key : keys) {
        const QString path = cesta_odkazu(fs, key, folder);
        if (!path.isEmpty())
            paths.append(path);
        slice.tick();
    }
    if (relative) {
        const QString base = winpath::parentFolder(target);
        for (QString& p : paths) {
            p = relativeLink(p, base);
            slice.tick();
        }
    }
    return paths;
}

EditorSave ulozit_playlist(platform::FileSystem& fs, const QStringList& keys, const QString& folder,
                           const QString& target, bool relative, const QByteArray& encoding,
                           const std::function<void()>& yield, const QByteArray& tagCodePage) {
    EditorSave out;
    // Playlists for players on other systems have links and tags of their own (see portable_playlist.h).
    const bool portable = playlistFormat(target) != PlaylistFormat::Windows;
    const QStringList paths = collectSavePaths(fs, keys, folder, target, relative && !portable, yield);
    const QString text =
        portable ? portableForm(target, portableEntries(fs, paths, target, relative, tagCodePage, u'/', yield))
                 : matches(target, u"*.pls") ? plsForm(paths) : listForm(paths);
    const std::optional<platform::FileInfo> old = fs.info(target);
    out.newFile = !old || old->folder;
    if (old && !old->folder && old->readOnly && (old->hidden || old->system)) {
        out.error = platform::FsError::make(platform::fserr::PathFileAccess);
        return out;
    }
    // The read-only attribute goes with the replaced file, never before it: a failed save keeps it.
    out.error = writePlaylistText(fs, target, text, portable ? QByteArrayLiteral("UTF-8") : encoding,
                                  platform::FileSystem::ReadOnly::Replace);
    if (out.error.ok())
        out.written = int(paths.size());
    return out;
}

} // namespace di3::core
