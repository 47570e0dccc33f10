/*
 * Saves a list of paths as a playlist whose text form and encoding follow from the target's file
 * name.
 */
#include "core/results_save.h"

#include "core/playlist_formats.h"
#include "core/playlist_writer.h"
#include "core/portable_playlist.h"

namespace di3::core {

platform::FsError saveResults(platform::FileSystem& fs, const QStringList& paths, const QString& target,
                              const QByteArray& encoding, const QByteArray& tagCodePage) {
    if (playlistFormat(target) == PlaylistFormat::Windows)
        return writePlaylistText(fs, target, listForm(paths), encoding);
    // The false asks for host paths instead of relative links; encoding plays no part here.
    return writePlaylistText(fs, target, portableForm(target, portableEntries(fs, paths, target, false, tagCodePage)),
                             QByteArrayLiteral("UTF-8"));
}

} // namespace di3::core
