#pragma once

#include "core/message.h"
#include "platform/pathlookup.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <stop_token>

namespace di3::platform {
class FileSystem;
}

namespace di3::core {

// One node of the explorer's file list, as data for the window to draw.
struct FileListNode {
    enum class Kind { Playlist, Entry, Music };
    int level = 0; // 0 top level, 1 an entry under its playlist
    Kind kind = Kind::Music;
    QString key;
    QString text;
    QString icon;             // key in the image list
    std::optional<int> color; // skin palette number of the text; none for the list's default
    bool bold = false;
    int background = 9; // skin palette number of the background
    QString path;       // an entry's file as cesta_polozky resolves it when listed, "" for an invalid link
};

struct FileListing {
    QString txtPath;           // the folder the list shows, set whatever follows
    bool listed = false;       // false when the folder is "" or missing: the list keeps what it showed
    QList<FileListNode> nodes; // in the order they are added
    // The error the listing stopped at, shown after the nodes added so far; else, once all are listed, that a
    // playlist is no readable text (the first such one).
    std::optional<Message> message;
};

// The text shown in the error message of the file list.
QString fileListErrorText(int number, const QString& description);

// Lists folder F (ending with a backslash): playlists with their entries and music files, in the order the
// file system enumerates them. A playlist that vanishes before it is read, or is too large to read, is
// listed without entries. Once `end` is requested the listing ends before the next directory entry or
// playlist entry, with what it has: a listing for the caller to drop.
FileListing zobraz_subory(const platform::FileSystem& fs, const QString& folder, const QByteArray& codePage,
                          std::stop_token end = {});

// The two steps of zobraz_subory, for a window that checks at once and lists on a worker: whether F is a
// folder the list shows (not "" and existing), and the listing of such a folder (listed is true).
bool isListedFolder(const platform::FileSystem& fs, const QString& folder);
FileListing listFolderFiles(const platform::FileSystem& fs, const QString& folder, const QByteArray& codePage,
                            std::stop_token end = {});

// The same listing handed over a node at a time, in the same order, as each is resolved: the listing returned
// holds no nodes, so that what a caller keeps follows what it does with them (the companion's list writes each).
FileListing listFolderFiles(const platform::FileSystem& fs, const QString& folder, const QByteArray& codePage,
                            const std::function<void(FileListNode&&)>& sink, std::stop_token end = {});

// The full path of the file that the node with this key stands for when the list shows folder F, or ""
// when no file exists there. A playlist's or music file's lower-cased key gives the file's name as it is
// on disk: what is copied, moved, dragged or saved as a link is that name, not the key.
QString cesta_polozky(platform::AnyLookup lookup, const QString& key, const QString& folder);

// The entry text of an entry node's key: what follows the "id=" right after the entry number that follows
// the playlist's name.
QString entryTextOfKey(const QString& key);

// The key of an entry node: "pl=" + short name + the number with at least three digits + "id=" + text.
QString entryNodeKey(const QString& shortName, int number, const QString& entryText);

} // namespace di3::core
