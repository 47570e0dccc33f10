/*
 * Turns a folder into the explorer's nodes and turns a node's key back into a file path. The
 * listing runs in one enumeration: each playlist is sent to the sink, then its entries, each
 * resolved through one look-up shared by the whole listing. Entry keys tie the two directions
 * together, since entryNodeKey builds what entryTextOfKey takes apart and cesta_polozky resolves.
 * An error met on the way ends the enumeration and becomes the listing's message, while the nodes
 * already sent stay.
 */
#include "core/file_list.h"

#include "core/entries.h"
#include "core/entries_ahead.h"
#include "core/media.h"
#include "core/playlist_reader.h"
#include "platform/filesystem.h"
#include "platform/hostpaths.h"
#include "platform/pathlookup.h"

namespace di3::core {

namespace {

constexpr int playlistColor = 12;
constexpr int musicColor = 10;
constexpr int invalidColor = 11;

Message errorMessage(const platform::FsError& error) {
    return {QStringLiteral("CHYBA"), fileListErrorText(error.number, error.description),
            QStringLiteral("No čo už ...")};
}

} // namespace

QString fileListErrorText(int number, const QString& description) {
    if (number == platform::fserr::AccessDenied)
        return QStringLiteral("Nie je možné zobraziť súbory, nie sú dostatočné práva k načítaniu súborov.");
    return u"Došlo k neočakávanej chybe !!!\rČíslo chyby: " + QString::number(number) + u" , chybová správa: " +
           description + u" , zdroj chyby: " + QStringLiteral("DI3 vozavidavuv");
}

QString entryTextOfKey(const QString& key) {
    // The entry number (three digits or more) comes right before the "id=" that starts the entry text, and
    // the playlist's name before the number: a name holding "id=" ("squid=mix.m3u"), even after three digits
    // ("mix123id=x.m3u"), must not cut the key there.
    const qsizetype nameStart = 3; // after "pl="
    // In "pl=mix.m3u001id=E:\a.mp3" the "id=" is at 13; three digits back leaves "mix.m3u" as the
    // name, so the text from 16 on is returned. The digits are taken one more at a time because a
    // number may have four: for "mix.m3u1000" three digits would leave "mix.m3u1", and the fourth
    // gives the name.
    for (qsizetype id = key.indexOf(u"id="); id >= 0; id = key.indexOf(u"id=", id + 1)) {
        for (qsizetype digits = 1; id - digits >= nameStart && key[id - digits].isDigit(); ++digits) {
            if (digits >= 3 && isListedPlaylistName(key.mid(nameStart, id - digits - nameStart).toLower()))
                return key.mid(id + 3);
        }
    }
    return {};
}

// The padding only widens: 7 becomes "007", while 1000 stays "1000". entryTextOfKey relies on at
// least three digits, so a change to this form must be made in both.
QString entryNodeKey(const QString& shortName, int number, const QString& entryText) {
    return u"pl=" + shortName + QString::number(number).rightJustified(3, u'0') + u"id=" + entryText;
}

FileListing zobraz_subory(const platform::FileSystem& fs, const QString& folder, const QByteArray& codePage,
                          std::stop_token end) {
    // listed stays false here, which tells a folder that can't be shown from an existing one with
    // no files.
    if (!isListedFolder(fs, folder)) {
        FileListing out;
        out.txtPath = folder;
        return out;
    }
    return listFolderFiles(fs, folder, codePage, std::move(end));
}

bool isListedFolder(const platform::FileSystem& fs, const QString& folder) {
    return !folder.isEmpty() && fs.folderExists(folder);
}

FileListing listFolderFiles(const platform::FileSystem& fs, const QString& folder, const QByteArray& codePage,
                            std::stop_token end) {
    FileListing out;
    out.nodes.reserve(64);
    // The sink moves each node into out, and the listing returned carries none, so the nodes are
    // joined to its message and path afterwards.
    FileListing listed = listFolderFiles(
        fs, folder, codePage, [&](FileListNode&& node) { out.nodes.append(std::move(node)); }, end);
    listed.nodes = std::move(out.nodes);
    return listed;
}

FileListing listFolderFiles(const platform::FileSystem& fs, const QString& folder, const QByteArray& codePage,
                            const std::function<void(FileListNode&&)>& sink, std::stop_token end) {
    FileListing out;
    out.txtPath = folder;
    out.listed = true;
    // Kept outside the callback, which can only answer whether to go on: an error in reading a
    // playlist has to outlive the enumeration it ends.
    std::optional<platform::FsError> stop;
    std::optional<Message> unreadable; // the first playlist that is no text, told once the listing is done
    const std::unique_ptr<platform::PathLookup> lookup = fs.lookup();
    const platform::FsError listError = fs.listFolder(folder, [&](const platform::DirEntry& e) {
        if (end.stop_requested())
            return false;
        if (e.folder || e.special) // a FIFO, a socket or a device is no music file and no playlist
            return true;
        // The lower-cased name is the key and the text shown; opening the playlist below still
        // uses e.name, the name as enumerated.
        const QString lower = platform::lowerText(e.name);
        if (isListedPlaylistName(lower)) {
            // Sent before the playlist is read, so its node is in the list even when the read
            // fails and ends the listing.
            sink({0, FileListNode::Kind::Playlist, lower, platform::displayText(lower), iconFor(lower), playlistColor,
                  true});
            const PlaylistRead read = readPlaylist(fs, folder + e.name, explorerReader, codePage);
            // A playlist that vanished since the enumeration, or one too large to read, shows no entries.
            const int error = read.error.number;
            if (error != 0 && error != platform::fserr::FileNotFound && error != platform::fserr::OutOfMemory) {
                stop = read.error;
                return false;
            }
            // Listed without entries, as it reads; the box says why, as a drop onto the editor does.
            if (!read.textual && !unreadable)
                unreadable = Message{QStringLiteral("CHYBA"),
                                     u"Playlist '" + platform::displayText(folder + e.name) +
                                         u"' nie je čitateľný text (neznáme kódovanie).",
                                     QStringLiteral("No čo už ...")};
            // Made anew for each playlist, as its indices count that playlist's entries from 0. It
            // must ask for entry i before cesta_polozky resolves it below, or the fetched batch
            // would come too late to save a round trip.
            EntriesAhead ahead(*lookup, read.entries.size(), [&](qsizetype i) {
                return entryLookupPath(read.entries.textAt(i), folder, explorerReader);
            });
            for (qsizetype i = 0; i < read.entries.size(); ++i) {
                if (end.stop_requested())
                    return false;
                ahead.before(i);
                const PlaylistEntry entry = read.entries[i];
                const QString key = entryNodeKey(e.shortName, entry.number, entry.text);
                FileListNode node{1, FileListNode::Kind::Entry, key, platform::displayText(nazov_suboru(entry.text)),
                                  iconFor(entry.text)};
                // Resolved from the finished key, the same way a later call with that key and
                // folder does it. An empty result marks the link as invalid by its color.
                node.path = cesta_polozky(*lookup, key, folder);
                if (node.path.isEmpty())
                    node.color = invalidColor;
                sink(std::move(node));
            }
        }
        if (je_hudba(lower))
            sink({0, FileListNode::Kind::Music, lower, platform::displayText(lower), iconFor(lower), musicColor});
        return true;
    });
    // An error from a playlist comes before the enumeration's own, and either one comes before the
    // note about an unreadable playlist.
    if (!stop && !listError.ok())
        stop = listError;
    if (stop)
        out.message = errorMessage(*stop);
    else
        out.message = unreadable;
    return out;
}

// The "pl=" prefix chooses the way: an entry's text is resolved by the explorer's reading rules,
// while any other key is a file name appended to folder, which must therefore end with a
// backslash.
QString cesta_polozky(platform::AnyLookup lookup, const QString& key, const QString& folder) {
    if (key.startsWith(u"pl="))
        return resolvedPath(lookup.get(), entryTextOfKey(key), folder, explorerReader);
    return existingPathAsOnDisk(lookup.get(), folder + key);
}

} // namespace di3::core
