#include "app/cli/commands.h"
#include "app/cli/json_line.h"
#include "core/editor_items.h"
#include "core/editor_save.h"
#include "core/playlist_reader.h"

using namespace di3::core;

int runSave(CliContext& c) {
    const bool relative = c.takeFlag("--relative");
    if (c.args.size() != 2)
        return c.usage();
    const std::optional<QString> source = c.drivePath(c.args[0]);
    const std::optional<QString> target = source ? c.drivePath(c.args[1]) : std::nullopt;
    if (!source || !target)
        return 1;
    if (!c.fs->fileExists(*source))
        return c.missing("file", *source);
    const PlaylistRead read = readPlaylist(*c.fs, *source, editorReader, c.settings.codePage);
    if (!read.readable())
        return fail(u"cannot read " + *source + u": " + read.error.description);
    QStringList keys;
    for (const PlaylistEntry& e : read.entries)
        keys.append(itemKey(e.number, e.text));
    const EditorSave saved =
        ulozit_playlist(*c.fs, keys, editorFolder(*source), *target, relative, c.settings.playlistEncoding);
    if (!saved.error.ok())
        return fail(u"cannot write " + *target + u": " + saved.error.description);
    JsonLine().add("written", saved.written).print();
    return 0;
}
