/*
 * Prints a playlist's entries as one of three readers sees them: number, text, name, key and
 * resolved path, a JSON line each. --reader picks the form, which decides how a text is resolved
 * and how its key is built. EntriesAhead is given the path each entry will need, and the loop
 * announces each index to it before resolving that entry. Lines gather in one buffer that is
 * written out in pieces, and long texts are quoted straight into it to spare copies.
 */
#include "app/cli/commands.h"
#include "app/cli/json_line.h"
#include "core/editor_items.h"
#include "core/entries.h"
#include "core/entries_ahead.h"
#include "core/file_list.h"
#include "core/playlist_reader.h"
#include "platform/hostpaths.h"
#include "platform/winpath.h"

using namespace di3::core;

namespace {

// The playlist's short name as its folder's listing reports it (the stored spelling wins over the typed).
QString shortNameOf(const di3::platform::FileSystem& fs, const QString& path) {
    // A name that differs only in case is kept while the listing goes on; an exact match replaces
    // it and ends the listing. With A.m3u and a.m3u in the folder, typing a.m3u gives the short
    // name of the second. With no match, or an empty short name, the typed name is returned.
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

// A name as displayText shows it, quoted: a long one without a copy where it holds no undecodable byte.
void quoteDisplayed(std::string& out, QStringView name) {
    if (di3::platform::undecodableByteAt(name) < 0)
        JsonLine::appendQuotedWriting(out, name);
    else
        JsonLine::appendQuotedWriting(out, di3::platform::displayText(name.toString()));
}

// nazov_suboru's name of an entry, as a view of its text.
QStringView entryFileName(QStringView text) {
    // With no backslash lastIndexOf gives -1, so the view starts at 0 and is the whole text. It
    // points into the caller's text, which must outlive it.
    return text.sliced(text.lastIndexOf(u'\\') + 1);
}

} // namespace

int runPlaylist(CliContext& c) {
    const QString reader = c.takeOption("--reader").value_or(QString());
    // A missing --reader leaves an empty text, which matches no form and so ends in the usage line
    // like an unknown one.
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
        // Only the explorer's keys hold the short name, so the other readers are spared a listing
        // of the folder.
        const QString shortName = form == &explorerReader ? shortNameOf(*c.fs, path) : QString();
        const std::unique_ptr<di3::platform::PathLookup> lookup = c.fs->lookup();
        // The path given here should be the one the loop looks up. For import that takes two
        // steps, as there the text is first resolved by importReader and the result is then looked
        // up as an editor item.
        EntriesAhead ahead(*lookup, read.entries.size(), [&](qsizetype i) {
            const QString text = read.entries.textAt(i);
            if (form == &importReader)
                return entryLookupPath(resolveEntry(text, folder, importReader), folder, editorReader);
            return entryLookupPath(text, folder, *form);
        });
        // Every line goes into one buffer, written out a piece at a time: a long entry's fields one by one.
        std::string out;
        out.reserve(1 << 20);
        const auto flushed = [&] {
            // Called after each finished line, so a piece ends at a line's end; the buffer can
            // pass 1 MiB by the last line.
            if (out.size() >= (1 << 20)) {
                JsonLine::write(out);
                out.clear();
            }
        };
        for (qsizetype i = 0; i < read.entries.size(); ++i) {
            const int number = int(i + 1);
            const QString text = read.entries.textAt(i);
            // Comes before any lookup for entry i.
            ahead.before(i);
            out += "{\"n\":";
            out += std::to_string(number);
            out += ",\"text\":";
            JsonLine::appendQuotedWriting(out, text);
            if (form == &editorReader) {
                // The item's key is its number and text: resolving the key resolves the text.
                out += ",\"name\":";
                quoteDisplayed(out, nazov_polozky(QStringView(text)));
                out += ",\"key\":";
                // The key is written in two parts, itemKey with an empty text and then the text
                // itself, so a long text is not copied to join them.
                JsonLine::appendQuotedWriting(out, itemKey(number, QString()), text);
                out += ",\"path\":";
                JsonLine::appendQuoted(out, pathTooLong(text, editorReader)
                                                ? QString()
                                                : resolvedPath(*lookup, text, folder, editorReader));
            } else {
                const QString& entryText = text;
                QString key, name, resolved;
                // Tested before the key is built, as building it would copy the text. The branch
                // closes its line and flushes for itself, since continue skips the shared end of
                // the loop.
                if (form == &explorerReader && pathTooLong(entryText, explorerReader)) {
                    // A text too long for a path names no file: its key and name are written without copies.
                    out += ",\"name\":";
                    quoteDisplayed(out, entryFileName(entryText));
                    out += ",\"key\":";
                    JsonLine::appendQuotedWriting(out, entryNodeKey(shortName, number, QString()), entryText);
                    out += ",\"path\":\"\"}\n";
                    flushed();
                    continue;
                }
                if (form == &explorerReader) {
                    key = entryNodeKey(shortName, number, entryText);
                    name = di3::platform::displayText(nazov_suboru(entryText));
                    // Resolved from the key rather than from the text, so the path belongs to the
                    // very key that is printed.
                    resolved = cesta_polozky(*lookup, key, folder);
                } else {
                    // Unlike the other two readers, import builds key and name from the resolved
                    // text, while the "text" field keeps the entry as read.
                    const QString resolvedText = resolveEntry(entryText, folder, importReader);
                    key = itemKey(number, resolvedText);
                    name = di3::platform::displayText(nazov_polozky(resolvedText));
                    resolved = cesta_odkazu(*lookup, key, folder);
                }
                out += ",\"name\":";
                JsonLine::appendQuoted(out, name);
                out += ",\"key\":";
                JsonLine::appendQuoted(out, key);
                out += ",\"path\":";
                JsonLine::appendQuoted(out, resolved);
            }
            out += "}\n";
            flushed();
        }
        // The last piece, still below the flush size.
        JsonLine::write(out);
        return 0;
    });
}
