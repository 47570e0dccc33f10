#include "app/cli/commands.h"
#include "app/cli/json_line.h"
#include "core/editor_items.h"
#include "core/entries.h"
#include "core/file_list.h"
#include "core/playlist_reader.h"
#include "platform/hostpaths.h"
#include "platform/winpath.h"

using namespace di3::core;

namespace {

// The playlist's short name as its folder's listing reports it (the stored spelling wins over the typed).
QString shortNameOf(const di3::platform::FileSystem& fs, const QString& path) {
    const QString name = di3::winpath::fileName(path);
    QString found;
    (void)fs.listFolder(playlistFolder(path), [&](const di3::platform::DirEntry& e) {
        if (e.folder || e.name.compare(name, Qt::CaseInsensitive) != 0)
            return true;
        found = e.shortName;
        return e.name != name;
    });
    return found.isEmpty() ? name : found;
}

} // namespace

int runPlaylist(CliContext& c) {
    const QString reader = c.takeOption("--reader").value_or(QString());
    const ReaderForm* form = reader == u"explorer" ? &explorerReader
                             : reader == u"editor" ? &editorReader
                             : reader == u"import" ? &importReader
                                                   : nullptr;
    if (!form)
        return c.usage();
    return c.withOnePath([&](const QString& path) {
        if (!c.fs->fileExists(path))
            return c.missing("file", path);
        const PlaylistRead read = readPlaylist(*c.fs, path, *form, c.settings.codePage);
        if (!read.readable())
            return fail(u"cannot read " + path + u": " + read.error.description);
        const QString folder = playlistFolder(path);
        const QString shortName = form == &explorerReader ? shortNameOf(*c.fs, path) : QString();
        const std::unique_ptr<di3::platform::PathLookup> lookup = c.fs->lookup();
        for (const PlaylistEntry& e : read.entries) {
            QString key, name, resolved;
            if (form == &explorerReader) {
                key = entryNodeKey(shortName, e.number, e.text);
                name = di3::platform::displayText(nazov_suboru(e.text));
                resolved = cesta_polozky(*lookup, key, folder);
            } else {
                const QString entryText =
                    form == &importReader ? resolveEntry(e.text, folder, importReader) : e.text;
                key = itemKey(e.number, entryText);
                name = di3::platform::displayText(nazov_polozky(entryText));
                resolved = cesta_odkazu(*lookup, key, folder);
            }
            JsonLine().add("n", e.number).add("text", e.text).add("name", name).add("key", key).add("path", resolved).print();
        }
        return 0;
    });
}
