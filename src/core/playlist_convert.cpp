#include "core/playlist_convert.h"

#include "core/entries_ahead.h"
#include "core/file_types.h"
#include "core/media.h"
#include "core/playlist_formats.h"
#include "core/playlist_reader.h"
#include "core/playlist_writer.h"
#include "core/portable_playlist.h"
#include "core/relative_link.h"
#include "platform/filesystem.h"
#include "platform/hostpaths.h"
#include "platform/winpath.h"

namespace di3::core {

namespace {

// The files the entries name, resolved (`.` and `..` too: "E:\\lists\\..\\Rock\\a.mp3" is handed over as the
// file it names, "E:\\Rock\\a.mp3"), one at a time to `take`: only those whose file exists, counting the
// others.
template <class Take>
void forEachEntryFile(const platform::FileSystem& fs, PlaylistEntries& entries, const QString& source, int& notFound,
                      Take take) {
    const QString folder = playlistFolder(source);
    const std::unique_ptr<platform::PathLookup> lookup = fs.lookup();
    const auto pathAt = [&](qsizetype i) { return resolveEntry(entries.textAt(i), folder, explorerReader); };
    EntriesAhead ahead(*lookup, entries.size(), pathAt);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        ahead.before(i);
        const QString path = pathAt(i);
        entries.release(i); // taken in order: what is passed goes while the output grows
        if (!lookup->fileExists(path))
            ++notFound;
        else
            take(winpath::normalized(path));
    }
}

} // namespace

Conversion convertPlaylist(platform::FileSystem& fs, const QString& source, const QString& target,
                           const ConvertOptions& options) {
    Conversion out;
    const PlaylistFormat format = playlistFormat(target);
    PlaylistRead read = readPlaylist(fs, source, explorerReader, options.codePage);
    out.readError = read.error;
    out.wellFormed = read.wellFormed;
    if (!out.ok())
        return out;
    // The forms for other systems look each file up as they read its tag: the existence check is theirs.
    if (format != PlaylistFormat::Windows) {
        // Each entry is written as its tag is read: what is held is the read playlist and the bytes written.
        const QString folder = playlistFolder(source);
        PortableText text(target);
        qsizetype missing = 0;
        forEachPortableEntry(
            fs, read.entries.size(),
            [&](qsizetype i) {
                const QString path = resolveEntry(read.entries.textAt(i), folder, explorerReader);
                read.entries.release(i); // taken in order: what is passed goes while the output grows
                return winpath::normalized(path);
            },
            target, options.relative, options.codePage,
            format == PlaylistFormat::Xspf ? u'/' : options.separator.value_or(u'/'), &missing,
            [&](PortableEntry&& e) { text.add(e); });
        read = PlaylistRead();
        out.notFound = int(missing);
        out.written = int(text.count());
        out.writeError = fs.writePieces(target, text.takePieces(), platform::FileSystem::ReadOnly::Refuse);
    } else {
        // Each line is encoded as it is resolved: what is held is the read playlist and the bytes written.
        const QString base = winpath::parentFolder(target);
        PlaylistText text(playlistWriter(target, Qt::CaseInsensitive) == PlaylistWriter::Pls, options.encoding);
        // Relative "/" links are the form for players on other systems: a link they could misread goes as
        // they take it (see playerLine). Drive paths keep the Windows form.
        const bool forPlayers = options.relative && options.separator == u'/';
        const std::unique_ptr<platform::PathLookup> lookup = forPlayers ? fs.lookup() : nullptr;
        forEachEntryFile(fs, read.entries, source, out.notFound, [&](QString&& p) {
            const QString path = p;
            if (options.relative)
                p = relativeLink(p, base);
            if (options.separator && *options.separator != u'\\')
                p.replace(u'\\', *options.separator);
            if (forPlayers && winpath::drive(p).isEmpty())
                p = playerLine(p, lookup->hostPath(path).value_or(QString()));
            text.add(p);
        });
        read = PlaylistRead();
        out.written = int(text.count());
        const std::optional<QByteArray> bytes = text.takeBytes();
        out.writeError = bytes ? fs.writeFile(target, *bytes, platform::FileSystem::ReadOnly::Refuse) : text.refusal();
    }
    if (!out.writeError.ok())
        out.written = 0;
    return out;
}

QString convertedPath(const QString& source, const QString& folder, const QString& outFolder, const QString& to) {
    // The folder is cut off by length, without comparing, so source must lie below it.
    const QString below = source.mid(winpath::withBackslash(folder).size());
    const QString name = winpath::fileName(below);
    // Searched in the name alone, so a dot in a folder does not count: "v1.2\list" keeps its whole
    // name, while "a.b.m3u" loses just ".m3u".
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString stem = below.left(below.size() - name.size()) + (dot < 0 ? name : name.left(dot));
    return winpath::withBackslash(outFolder) + stem + u'.' + to;
}

PlaylistTree playlistsBelow(const platform::FileSystem& fs, const QString& folder,
                            const std::optional<platform::FileId>& skip) {
    PlaylistTree tree;
    QStringList queue{winpath::withBackslash(folder)};
    for (qsizetype next = 0; next < queue.size(); ++next) {
        const QString in = queue[next];
        if (skip && next > 0 && fs.fileId(in) == skip)
            continue;
        const platform::FsError error = fs.listFolder(in, [&](const platform::DirEntry& e) {
            if (e.walkable())
                queue.append(in + e.name + u'\\');
            else if (!e.folder && isListedPlaylistName(platform::lowerText(e.name)))
                tree.playlists.append(in + e.name);
            return true;
        });
        if (!error.ok())
            tree.unread.append({in, error});
    }
    return tree;
}

} // namespace di3::core
