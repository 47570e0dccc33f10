/*
 * Finds a playlist's missing entries again below the folder given by --in and, with --write, saves
 * the repaired list to another file. One thread resolves the entries while the main thread walks
 * the folder; when both are done, relinker.decide settles each missing entry. Each of these is
 * printed as a JSON line, and a found path replaces the entry's key. The keys are then what is
 * saved, and a summary comes last. The check that the target is not the source comes before
 * anything is read.
 */
#include "app/cli/commands.h"
#include "app/cli/json_line.h"
#include "core/editor_items.h"
#include "core/editor_save.h"
#include "core/entries_ahead.h"
#include "core/playlist_reader.h"
#include "core/relink.h"
#include "platform/pathlookup.h"

#include <thread>

using namespace di3::core;

namespace {

const char* howText(RelinkHow how) {
    switch (how) {
    case RelinkHow::Name:
        return "name";
    case RelinkHow::Extension:
        return "extension";
    case RelinkHow::Folder:
        return "folder";
    case RelinkHow::Chosen:
        break; // the companion never chooses
    case RelinkHow::Ambiguous:
        return "ambiguous";
    case RelinkHow::Dropped:
        return "dropped";
    case RelinkHow::None:
        break;
    }
    return "none";
}

} // namespace

int runRelink(CliContext& c) {
    const std::optional<QString> in = c.takeOption("--in");
    const std::optional<QString> write = c.takeOption("--write");
    const bool relative = c.takeFlag("--relative");
    // --relative only shapes the saved links, so without --write it is refused rather than
    // ignored.
    if (!in || c.args.size() != 1 || (relative && !write))
        return c.usage();
    const std::optional<QString> source = c.drivePath(c.args[0]);
    const std::optional<QString> folder = source ? c.drivePath(*in) : std::nullopt;
    // Empty both when --write was not given and when its path failed, so the check below asks for
    // write as well.
    const std::optional<QString> target = folder && write ? c.drivePath(*write) : std::nullopt;
    if (!source || !folder || (write && !target))
        return 1;
    if (!c.fs->fileExists(*source))
        return c.missing("file", *source);
    if (!c.fs->folderExists(*folder))
        return c.missing("folder", *folder);
    // The playlist itself is never changed, whatever name TARGET reaches it by.
    if (target && c.fs->sameFile(*source, *target))
        return fail(u"cannot write " + *target + u": it is the playlist " + *source + u" itself");
    const PlaylistRead read = readPlaylist(*c.fs, *source, editorReader, c.settings.codePage);
    if (!read.readable())
        return fail(u"cannot read " + *source + u": " + read.error.description);

    // The red items as the editor would show them, found out while the tree is walked for every entry's name.
    const QString base = editorFolder(*source);
    // Both lists follow the order of the entries; index i means the same entry in keys, paths,
    // missing and relinker.
    QStringList keys, paths;
    for (qsizetype i = 0; i < read.entries.size(); ++i) {
        const PlaylistEntry e = read.entries[i];
        keys.append(itemKey(e.number, e.text));
        paths.append(resolveEntry(e.text, base, editorReader));
    }
    // vector<bool> packs its elements into shared words, so two threads must not write even
    // different ones. Only the resolver writes here, and the main thread reads after the join.
    std::vector<bool> missing(size_t(keys.size()));
    Relinker relinker(paths);
    di3::platform::FsError walked;
    {
        // The jthread joins at the end of this block, also if walk throws, so missing is complete
        // before decide reads it. Until then the main thread must not change keys. The lookup is
        // made inside the thread and stays there.
        const std::jthread resolver([&] {
            const std::unique_ptr<di3::platform::PathLookup> lookup = c.fs->lookup();
            EntriesAhead ahead(*lookup, keys.size(), [&](qsizetype i) { return itemLookupPath(keys[i], base); });
            for (qsizetype i = 0; i < keys.size(); ++i) {
                ahead.before(i);
                missing[size_t(i)] = cesta_odkazu(*lookup, keys[i], base).isEmpty();
            }
        });
        walked = relinker.walk(*c.fs, *folder);
    }
    // Checked after the block, so a failed walk still waits for the resolver to finish.
    if (!walked.ok())
        return fail(u"cannot read " + *folder + u": " + walked.description);
    relinker.decide(missing);

    // Indexed by the value of RelinkHow, so None has to stay its last value.
    qint64 counts[int(RelinkHow::None) + 1] = {};
    qint64 red = 0;
    std::string lines;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        // Entries that resolve print no line but still count in "entries", and their keys go to
        // the save unchanged.
        if (!missing[size_t(i)])
            continue;
        ++red;
        const RelinkHow how = relinker.how(i);
        ++counts[int(how)];
        JsonLine line;
        line.add("n", qint64(i + 1)).add("entry", read.entries.textAt(i));
        const QString found = relinker.found(i);
        if (found.isEmpty())
            line.addNull("found");
        else
            line.add("found", found);
        line.add("how", QString::fromLatin1(howText(how))).add("candidates", relinker.candidates(i));
        lines += line.text();
        lines += '\n';
        if (lines.size() >= (1 << 16)) {
            JsonLine::write(lines);
            lines.clear();
        }
        // The number stays i + 1 and only the text changes. An entry with nothing found keeps its
        // old key, so the save still includes it in its place.
        if (!found.isEmpty())
            keys[i] = itemKey(int(i + 1), found);
    }
    JsonLine::write(lines);

    JsonLine summary;
    summary.add("entries", qint64(read.entries.size()))
        .add("red", red)
        .add("name", counts[int(RelinkHow::Name)])
        .add("extension", counts[int(RelinkHow::Extension)])
        .add("folder", counts[int(RelinkHow::Folder)])
        .add("ambiguous", counts[int(RelinkHow::Ambiguous)])
        .add("dropped", counts[int(RelinkHow::Dropped)])
        .add("none", counts[int(RelinkHow::None)])
        .add("files", relinker.filesWalked());
    if (target) {
        // Runs after the entry lines are out: if the save fails, they stand, but no summary
        // follows and the code is 1.
        const EditorSave saved = savePlaylist(*c.fs, keys, base, *target, relative, c.settings.playlistEncoding);
        if (!saved.error.ok())
            return fail(u"cannot write " + *target + u": " + saved.error.description);
        summary.add("written", qint64(saved.written));
    }
    summary.print();
    return 0;
}
