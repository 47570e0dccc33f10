#include "app/cli/commands.h"
#include "app/cli/json_line.h"
#include "core/editor_items.h"
#include "core/editor_save.h"
#include "core/playlist_reader.h"
#include "core/relink.h"
#include "platform/pathlookup.h"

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
    if (!in || c.args.size() != 1 || (relative && !write))
        return c.usage();
    const std::optional<QString> source = c.drivePath(c.args[0]);
    const std::optional<QString> folder = source ? c.drivePath(*in) : std::nullopt;
    const std::optional<QString> target = folder && write ? c.drivePath(*write) : std::nullopt;
    if (!source || !folder || (write && !target))
        return 1;
    if (!c.fs->fileExists(*source))
        return c.missing("file", *source);
    if (!c.fs->folderExists(*folder))
        return c.missing("folder", *folder);
    const PlaylistRead read = readPlaylist(*c.fs, *source, editorReader, c.settings.codePage);
    if (!read.readable())
        return fail(u"cannot read " + *source + u": " + read.error.description);

    // The red items as the editor would show them, with their paths as their entries resolve.
    const QString base = editorFolder(*source);
    QStringList keys, oldPaths;
    QList<qsizetype> red;
    {
        const std::unique_ptr<di3::platform::PathLookup> lookup = c.fs->lookup();
        for (qsizetype i = 0; i < read.entries.size(); ++i) {
            const PlaylistEntry e = read.entries[i];
            keys.append(itemKey(e.number, e.text));
            if (!cesta_odkazu(*lookup, keys.constLast(), base).isEmpty())
                continue;
            red.append(i);
            oldPaths.append(resolveEntry(e.text, base, editorReader));
        }
    }
    Relinker relinker(oldPaths);
    if (const di3::platform::FsError e = relinker.walk(*c.fs, *folder); !e.ok())
        return fail(u"cannot read " + *folder + u": " + e.description);

    qint64 counts[int(RelinkHow::None) + 1] = {};
    std::string lines;
    for (qsizetype k = 0; k < red.size(); ++k) {
        const qsizetype i = red[k];
        const RelinkHow how = relinker.how(k);
        ++counts[int(how)];
        JsonLine line;
        line.add("n", qint64(i + 1)).add("entry", read.entries.textAt(i).toString());
        const QString found = relinker.found(k);
        if (found.isEmpty())
            line.addNull("found");
        else
            line.add("found", found);
        line.add("how", QString::fromLatin1(howText(how))).add("candidates", relinker.candidates(k));
        lines += line.text();
        lines += '\n';
        if (lines.size() >= (1 << 16)) {
            JsonLine::write(lines);
            lines.clear();
        }
        if (!found.isEmpty())
            keys[i] = itemKey(int(i + 1), found);
    }
    JsonLine::write(lines);

    JsonLine summary;
    summary.add("entries", qint64(read.entries.size()))
        .add("red", qint64(red.size()))
        .add("name", counts[int(RelinkHow::Name)])
        .add("extension", counts[int(RelinkHow::Extension)])
        .add("folder", counts[int(RelinkHow::Folder)])
        .add("ambiguous", counts[int(RelinkHow::Ambiguous)])
        .add("none", counts[int(RelinkHow::None)])
        .add("files", relinker.filesWalked());
    if (target) {
        const EditorSave saved = ulozit_playlist(*c.fs, keys, base, *target, relative, c.settings.playlistEncoding);
        if (!saved.error.ok())
            return fail(u"cannot write " + *target + u": " + saved.error.description);
        summary.add("written", qint64(saved.written));
    }
    summary.print();
    return 0;
}
