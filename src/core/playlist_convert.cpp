#include "core/playlist_convert.h"

#include "core/entries_ahead.h"
#include "core/file_types.h"
#include "core/folder_scan.h"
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

// The files the entries name, resolved (`.` and `..` too: "E:\\lists\\..\\Rock\\a.mp3" is written as the
// file it names, "E:\\Rock\\a.mp3"); with existing, only those whose file exists, counting the others.
QStringList entryFiles(const platform::FileSystem& fs, const PlaylistEntries& entries, const QString& source,
                       bool existing, int& notFound) {
    const QString folder = playlistFolder(source);
    const std::unique_ptr<platform::PathLookup> lookup = fs.lookup();
    const auto pathAt = [&](qsizetype i) { return resolveEntry(entries.textAt(i).toString(), folder, explorerReader); };
    EntriesAhead ahead(*lookup, existing ? entries.size() : 0, pathAt);
    QStringList paths;
    paths.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        ahead.before(i);
        const QString path = pathAt(i);
        if (existing && !lookup->fileExists(path))
            ++notFound;
        else
            paths.append(winpath::normalized(path));
    }
    return paths;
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
    const bool portable = format != PlaylistFormat::Windows;
    QStringList paths = entryFiles(fs, read.entries, source, !portable, out.notFound);
    read = PlaylistRead();
    QString text;
    QByteArray encoding = options.encoding;
    if (portable) {
        qsizetype missing = 0;
        const QList<PortableEntry> entries =
            portableEntries(fs, paths, target, options.relative, options.codePage,
                            format == PlaylistFormat::Xspf ? u'/' : options.separator.value_or(u'/'), &missing);
        out.notFound = int(missing);
        out.written = int(entries.size());
        text = portableForm(target, entries);
        encoding = QByteArrayLiteral("UTF-8");
    } else {
        const QString base = winpath::parentFolder(target);
        // Relative "/" links are the form for players on other systems: a link they could misread goes as
        // they take it (see playerLine). Drive paths keep the Windows form.
        const bool forPlayers = options.relative && options.separator == u'/';
        const std::unique_ptr<platform::PathLookup> lookup = forPlayers ? fs.lookup() : nullptr;
        for (QString& p : paths) {
            const QString path = p;
            if (options.relative)
                p = relativeLink(p, base);
            if (options.separator && *options.separator != u'\\')
                p.replace(u'\\', *options.separator);
            if (forPlayers && winpath::drive(p).isEmpty())
                p = playerLine(p, lookup->hostPath(path).value_or(QString()));
        }
        out.written = int(paths.size());
        text = playlistWriter(target, Qt::CaseInsensitive) == PlaylistWriter::Pls ? plsForm(paths) : listForm(paths);
    }
    out.writeError = writePlaylistText(fs, target, text, encoding);
    if (!out.writeError.ok())
        out.written = 0;
    return out;
}

QString convertedPath(const QString& source, const QString& folder, const QString& outFolder, const QString& to) {
    const QString below = source.mid(winpath::withBackslash(folder).size());
    const QString name = winpath::fileName(below);
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString stem = below.left(below.size() - name.size()) + (dot < 0 ? name : name.left(dot));
    return winpath::withBackslash(outFolder) + stem + u'.' + to;
}

QStringList playlistsBelow(const platform::FileSystem& fs, const QString& folder, const QString& skip) {
    const QString skipped = skip.isEmpty() ? QString() : winpath::withBackslash(winpath::normalized(skip));
    QStringList queue{winpath::withBackslash(folder)};
    QStringList files;
    while (!queue.isEmpty()) {
        if (skipped.isEmpty() || !winpath::normalized(queue.first()).startsWith(skipped, Qt::CaseInsensitive))
            citaj_adresar(fs, queue, files);
        queue.removeFirst();
    }
    files.removeIf([](const QString& f) { return !isListedPlaylistName(platform::lowerText(winpath::fileName(f))); });
    return files;
}

} // namespace di3::core
