/*
 * Converts one playlist into another file, or with --folder and --to the playlists below a folder,
 * and reports each result as a JSON line. runConvert takes the options, refuses bad combinations
 * before it resolves a path, and hands a folder to convertFolder. There a playlist that fails is
 * reported in its own line and the run goes on; a summary line follows, and the exit code is 1 if
 * anything was skipped or unread. The targets already written and the file ids of the sources keep
 * one conversion from overwriting another's input or output.
 */
#include "app/cli/commands.h"
#include "app/cli/json_line.h"
#include "core/file_types.h"
#include "core/playlist_convert.h"
#include "core/playlist_formats.h"
#include "platform/winpath.h"

#include <QSet>

#include <set>
#include <utility>

using namespace di3::core;
using di3::platform::FileSystem;

namespace {

// The reason a conversion did not happen, as the output says it; "" for none.
QString failure(const Conversion& c, const QString& target) {
    // The first reason that applies is the one shown, so a write error is named only for a
    // playlist that was read and well formed.
    if (!c.readError.ok())
        return u"cannot read the playlist: " + c.readError.description;
    if (!c.wellFormed)
        return QStringLiteral("not a well-formed XSPF playlist");
    if (!c.writeError.ok())
        return u"cannot write " + target + u": " + c.writeError.description;
    return {};
}

// Creates folder and the folders above it that do not exist yet.
bool makeFolders(FileSystem& fs, const QString& folder) {
    const QString path = di3::winpath::withBackslash(folder);
    // Starts at 3, past the backslash of the drive root: "C:\A\B\" gives "C:\A", then "C:\A\B". A
    // bare root gives no part, and the result is true. Folders made before a failure stay.
    for (qsizetype at = path.indexOf(u'\\', 3); at >= 0; at = path.indexOf(u'\\', at + 1)) {
        const QString part = path.left(at);
        if (!fs.folderExists(part) && !fs.createFolder(part).ok())
            return false;
    }
    return true;
}

// What outFolder is to folder, by what the folders are whatever their names (another drive, a link, "..").
enum class Placement { Apart, Same, Inside };
// Climbs from outFolder to the drive root, comparing file ids rather than names. A match at the
// first step is Same, a later one Inside.
Placement placement(const FileSystem& fs, const QString& folder, const QString& outFolder) {
    const std::optional<di3::platform::FileId> source = fs.fileId(folder);
    QString at = di3::winpath::normalized(outFolder);
    if (at.endsWith(u'\\') && !di3::winpath::isDriveRoot(at))
        at.chop(1);
    for (bool first = true;; first = false) {
        // Without the test of source, two empty ids would compare equal, and a folder without an
        // id would seem to be a match.
        if (source && fs.fileId(at) == source)
            return first ? Placement::Same : Placement::Inside;
        const QString up = di3::winpath::parentFolder(at);
        // An empty parent, or one equal to the folder itself, is the top; without this stop the
        // loop would not end.
        if (up.isEmpty() || up == at)
            return Placement::Apart;
        at = up;
    }
}

int convertFolder(CliContext& c, const QString& folder, const QString& to, const QString& outFolder,
                  const ConvertOptions& options) {
    if (!c.fs->folderExists(folder))
        return c.missing("folder", folder);
    // Decided before makeFolders, so that a refused run creates nothing.
    const Placement place = placement(*c.fs, folder, outFolder);
    if (place == Placement::Same)
        return fail(u"the output folder " + outFolder + u" is the folder converted");
    if (!makeFolders(*c.fs, outFolder))
        return fail(u"cannot create " + outFolder);
    // The output folder's id is read after makeFolders, as the folder may not have existed before.
    const PlaylistTree tree =
        playlistsBelow(*c.fs, folder, place == Placement::Inside ? c.fs->fileId(outFolder) : std::nullopt);
    // fail's exit code is dropped here on purpose of going on: the readable folders are still
    // converted, and tree.unread makes the final code 1.
    for (const auto& [unread, error] : tree.unread)
        fail(u"cannot read " + (di3::winpath::isDriveRoot(unread) ? unread : unread.chopped(1)) + u": " +
             error.description);
    const QStringList& sources = tree.playlists;
    // No playlist of the run is written over, also where a target's name reaches it through a link.
    std::set<std::pair<quint64, quint64>> sourceFiles;
    // Collected before the first conversion writes anything. A pair of device and inode stands for
    // the file under whatever name it is reached.
    for (const QString& source : sources)
        if (const std::optional<di3::platform::FileId> id = c.fs->fileId(source))
            sourceFiles.insert({id->device, id->inode});
    qint64 converted = 0, skipped = 0, written = 0, notFound = 0;
    QSet<QString> targets;
    for (const QString& source : sources) {
        // Names are compared in lower case, so Test.m3u and test.pls clash too. With --to m3u8,
        // "test.m3u8" has 9 characters; 9 - 4 - 1 = 4 puts ".pls" before the last dot.
        QString target = convertedPath(source, folder, outFolder, to);
        // A second playlist of the same base name (test.m3u, then test.pls) keeps its own type in the target's
        // name: test.pls.m3u8.
        if (targets.contains(target.toLower()))
            target.insert(target.size() - to.size() - 1, source.mid(source.lastIndexOf(u'.')));
        JsonLine line;
        line.add("source", source).add("target", target);
        QString reason;
        Conversion done;
        const std::optional<di3::platform::FileId> existing = c.fs->fileId(target);
        // The longer name can be taken as well, for example by an earlier test.pls.m3u; such a
        // playlist is skipped rather than written over the other.
        if (targets.contains(target.toLower())) {
            reason = QStringLiteral("an earlier playlist of the same name was converted to this target");
        } else if (existing && sourceFiles.count({existing->device, existing->inode})) {
            reason = QStringLiteral("the target is a playlist of this conversion");
        } else {
            // A folder of the tree gets its place in OUTFOLDER with the first playlist that can be written there.
            const QString place = di3::winpath::parentFolder(target);
            // Tried first without making folders, so a playlist that cannot be read leaves no
            // empty folder behind. Only a write error with the folder absent leads to a second
            // try; if the folder cannot be made, the first error stands.
            done = convertPlaylist(*c.fs, source, target, options);
            if (!done.writeError.ok() && !c.fs->folderExists(place))
                done = makeFolders(*c.fs, place) ? convertPlaylist(*c.fs, source, target, options) : done;
            reason = failure(done, target);
        }
        if (reason.isEmpty()) {
            // Only a successful conversion claims its target, so a failed one leaves the plain
            // name to the next playlist.
            targets.insert(target.toLower());
            ++converted;
            written += done.written;
            notFound += done.notFound;
            line.add("written", done.written).add("notFound", done.notFound);
        } else {
            ++skipped;
            line.add("error", reason);
        }
        line.print();
    }
    JsonLine summary;
    summary.add("playlists", qint64(sources.size()))
        .add("converted", converted)
        .add("skipped", skipped)
        .add("written", written)
        .add("notFound", notFound);
    summary.print();
    return skipped == 0 && tree.unread.isEmpty() ? 0 : 1;
}

} // namespace

int runConvert(CliContext& c) {
    ConvertOptions options;
    options.relative = c.takeFlag("--relative");
    options.codePage = c.settings.codePage;
    options.encoding = c.settings.playlistEncoding;
    const std::optional<QString> separator = c.takeOption("--separator");
    const std::optional<QString> folder = c.takeOption("--folder");
    const std::optional<QString> to = c.takeOption("--to");
    // Exactly one character is let through, which front() below relies on.
    if (separator) {
        if (*separator != u"/" && *separator != u"\\")
            return c.usage();
        options.separator = separator->front();
    }
    // --folder and --to go together and leave one argument, the output folder; without them there
    // are two, source and target. An unknown option still in args also upsets this count.
    if (folder.has_value() != to.has_value() || c.args.size() != (folder ? 1 : 2))
        return c.usage();
    if (to && !playlistType(*to, Place::Convert))
        return c.usage();
    // In folder mode ".m3u8" stands in for a file name, so the XSPF check below serves both modes.
    // Without --separator, value_or gives / and passes.
    const QString targetName = to ? u"." + *to : c.args[1];
    if (playlistFormat(targetName) == PlaylistFormat::Xspf && options.separator.value_or(u'/') != u'/') {
        fail(QStringLiteral("XSPF links are URIs, always separated by /"));
        return 2;
    }
    if (folder) {
        const std::optional<QString> from = c.drivePath(*folder);
        // Resolved only if the first path was, so one error is printed, not two.
        const std::optional<QString> out = from ? c.drivePath(c.args[0]) : std::nullopt;
        if (!from || !out)
            return 1;
        return convertFolder(c, *from, *to, *out, options);
    }
    const std::optional<QString> source = c.drivePath(c.args[0]);
    const std::optional<QString> target = source ? c.drivePath(c.args[1]) : std::nullopt;
    if (!source || !target)
        return 1;
    if (!c.fs->fileExists(*source))
        return c.missing("file", *source);
    const Conversion done = convertPlaylist(*c.fs, *source, *target, options);
    if (const QString reason = failure(done, *target); !reason.isEmpty())
        return fail(*source + u": " + reason);
    JsonLine line;
    line.add("source", *source).add("target", *target).add("written", done.written).add("notFound", done.notFound);
    line.print();
    return 0;
}
