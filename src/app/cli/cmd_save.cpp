/*
 * Loads a playlist as the editor would and writes it to a second path, optionally without repeated
 * entries. Both paths are turned into drive paths and the source is checked and read before
 * anything is written. With duplicate removal the entries are first resolved to file paths and
 * those paths are saved; otherwise the entries themselves go to the save routine.
 */
#include "app/cli/commands.h"
#include "app/cli/json_line.h"
#include "core/editor_duplicates.h"
#include "core/editor_items.h"
#include "core/editor_save.h"
#include "core/playlist_reader.h"

using namespace di3::core;

int runSave(CliContext& c) {
    // Flags are taken first, so that what remains in args is the two paths counted next.
    const bool relative = c.takeFlag("--relative");
    const bool duplicates = c.takeFlag("--duplicates");
    if (c.args.size() != 2)
        return c.usage();
    const std::optional<QString> source = c.drivePath(c.args[0]);
    // A source that cannot be converted ends the command before the target is looked at.
    const std::optional<QString> target = source ? c.drivePath(c.args[1]) : std::nullopt;
    if (!source || !target)
        return 1;
    if (!c.fs->fileExists(*source))
        return c.missing("file", *source);
    PlaylistRead read = readPlaylist(*c.fs, *source, editorReader, c.settings.codePage);
    if (!read.readable())
        return fail(u"cannot read " + *source + u": " + read.error.description);
    const QString folder = editorFolder(*source);
    qsizetype removed = 0;
    EditorSave saved;
    if (duplicates) {
        // The editor's "remove duplicates" answered yes: the same routine, before the save, which writes
        // the paths the removal resolved.
        QStringList paths;
        QStringList later;
        {
            QStringList keys;
            keys.reserve(read.entries.size());
            // Item keys number from 1 while entries and paths count from 0.
            for (qsizetype i = 0; i < read.entries.size(); ++i)
                keys.append(itemKey(int(i + 1), read.entries.textAt(i).toString()));
            // The keys hold the texts now, so the entries are dropped before the lookup work.
            read.entries = PlaylistEntries();
            later = duplicateKeys(*c.fs->lookup(), keys, folder, paths);
        }
        // Paths are blanked, not removed, so the other numbers stay right: if entry 3 repeats
        // entry 1, paths[2] is cleared and removed becomes 1.
        for (const QString& key : later)
            paths[itemNumber(key) - 1].clear();
        removed = later.size();
        saved = saveResolvedPaths(*c.fs, std::move(paths), *target, relative, c.settings.playlistEncoding,
                                  c.settings.codePage);
    } else {
        saved = saveEntries(*c.fs, std::move(read.entries), folder, *target, relative, c.settings.playlistEncoding,
                            c.settings.codePage);
    }
    if (!saved.error.ok())
        return fail(u"cannot write " + *target + u": " + saved.error.description);
    JsonLine line;
    line.add("written", saved.written);
    if (duplicates)
        line.add("duplicates", qint64(removed));
    line.print();
    return 0;
}
