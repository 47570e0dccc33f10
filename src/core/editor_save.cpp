#include "core/editor_save.h"

#include "core/editor_items.h"
#include "core/playlist_writer.h"
#include "core/relative_link.h"
#include "core/wildcard.h"
#include "platform/filesystem.h"
#include "platform/winpath.h"

namespace di3::core {

QStringList collectSavePaths(const platform::FileSystem& fs, const QStringList& keys, const QString& folder,
                             const QString& target, bool relative, std::stop_token stop) {
    QStringList paths;
    for (const QString& key : keys) {
        if (stop.stop_requested())
            return {};
        const QString path = cesta_odkazu(fs, key, folder);
        if (!path.isEmpty())
            paths.append(path);
    }
    if (relative) {
        const QString base = winpath::parentFolder(target);
        for (QString& p : paths) {
            if (stop.stop_requested())
                return {};
            p = relativeLink(p, base);
        }
    }
    return paths;
}

EditorSave ulozit_playlist(platform::FileSystem& fs, const QStringList& keys, const QString& folder,
                           const QString& target, bool relative, const QByteArray& encoding, std::stop_token stop) {
    EditorSave out;
    const QStringList paths = collectSavePaths(fs, keys, folder, target, relative, stop);
    if (stop.stop_requested())
        return out;
    const QString text = matches(target, u"*.pls") ? plsForm(paths) : listForm(paths);
    const std::optional<platform::FileInfo> old = fs.info(target);
    out.newFile = !old || old->folder;
    if (old && !old->folder && old->readOnly && (old->hidden || old->system)) {
        out.error = platform::FsError::make(platform::fserr::PathFileAccess);
        return out;
    }
    // The read-only attribute goes with the replaced file, never before it: a failed save keeps it.
    out.error = writePlaylistText(fs, target, text, encoding, platform::FileSystem::ReadOnly::Replace);
    if (out.error.ok())
        out.written = int(paths.size());
    return out;
}

} // namespace di3::core
