/*
 * Reads a playlist as the editor does and saves its entries to a target, with relative links if
 * asked, then prints how many were written. Flags are taken first, so that exactly source and
 * target remain in args. An error in resolving, reading or writing ends the command before the
 * JSON line.
 */
#include "app/cli/commands.h"
#include "app/cli/json_line.h"
#include "core/editor_items.h"
#include "core/editor_save.h"
#include "core/playlist_reader.h"

using namespace di3::core;

int runSave(CliContext& c) {
    const bool relative = c.takeFlag("--relative");
    const bool duplicates = c.takeFlag("--duplicates");
    if (c.args.size() != 2)
        return c.usage();
    const std::optional<QString> source = c.drivePath(c.args[0]);
    const std::optional<QString> target = source ? c.drivePath(c.args[1]) : std::nullopt;
    if (!source || !target)
        return 1;
    if (!c.fs->fileExists(*source))
        return c.missing("file", *source);
    // Not const, because its entries are moved into saveEntries; read must not be used for them
    // afterwards.
    PlaylistRead read = readPlaylist(*c.fs, *source, editorReader, c.settings.codePage);
    if (!read.readable())
        return fail(u"cannot read " + *source + u": " + read.error.description);
    const QString folder = editorFolder(*source);
    // Its address is passed only with --duplicates. A null pointer there means that repeated
    // entries are kept, and the line then has no "duplicates" field.
    qsizetype removed = 0;
    // With --duplicates, the editor's "remove duplicates" answered yes: the same removal, made as the items
    // are resolved for the save.
    const EditorSave saved =
        saveEntries(*c.fs, std::move(read.entries), folder, *target, relative, c.settings.playlistEncoding,
                    c.settings.codePage, duplicates ? &removed : nullptr);
    if (!saved.error.ok())
        return fail(u"cannot write " + *target + u": " + saved.error.description);
    JsonLine line;
    line.add("written", saved.written);
    if (duplicates)
        line.add("duplicates", qint64(removed));
    line.print();
    return 0;
}
