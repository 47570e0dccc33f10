#include "core/editor_save.h"

#include "core/editor_items.h"
#include "core/entries_ahead.h"
#include "core/file_types.h"
#include "core/playlist_formats.h"
#include "core/playlist_reader.h"
#include "core/playlist_writer.h"
#include "core/portable_playlist.h"
#include "core/relative_link.h"
#include "core/text_codec.h"
#include "platform/filesystem.h"
#include "platform/winpath.h"

#include <QHashFunctions>
#include <QList>

#include <utility>

namespace di3::core {

namespace {

// The text of the existing files among `count` items, the path of item i given by pathAt(i) when it is due
// ("" for an invalid link).
template <class PathAt>
std::optional<PlaylistText> savedText(qsizetype count, PathAt pathAt, const QString& target, bool relative,
                                      const QByteArray& encoding, std::stop_token stop) {
    PlaylistText text(playlistWriter(target, Qt::CaseSensitive) == PlaylistWriter::Pls, encoding);
    const QString base = relative ? winpath::parentFolder(target) : QString();
    for (qsizetype i = 0; i < count; ++i) {
        if (stop.stop_requested())
            return std::nullopt;
        const QString path = pathAt(i);
        if (!path.isEmpty())
            text.add(relative ? relativeLink(path, base) : path);
    }
    return text;
}

// The write of `count` paths as the bytes bytesOf gives, in pieces (nullopt: refused, with the reason it sets).
template <class BytesOf>
EditorSave writtenBytes(platform::FileSystem& fs, const QString& target, int count, BytesOf bytesOf) {
    EditorSave out;
    const std::optional<platform::FileInfo> old = fs.info(target);
    out.newFile = !old || old->folder;
    if (old && !old->folder && old->readOnly && (old->hidden || old->system)) {
        out.error = platform::FsError::make(platform::fserr::PathFileAccess);
        return out;
    }
    // The read-only attribute goes with the replaced file, never before it: a failed save keeps it.
    const std::optional<QList<QByteArray>> bytes = bytesOf(out.error);
    if (!bytes)
        return out;
    out.error = fs.writePieces(target, *bytes, platform::FileSystem::ReadOnly::Replace);
    if (out.error.ok())
        out.written = count;
    return out;
}

EditorSave written(platform::FileSystem& fs, std::optional<PlaylistText>&& saved, const QString& target) {
    if (!saved)
        return {}; // stopped: nothing written
    return writtenBytes(fs, target, int(saved->count()), [&](platform::FsError& refused) {
        std::optional<QByteArray> bytes = saved->takeBytes();
        if (!bytes) {
            refused = saved->refusal();
            return std::optional<QList<QByteArray>>();
        }
        return std::optional<QList<QByteArray>>(QList<QByteArray>{std::move(*bytes)});
    });
}

// The save for players on other systems (see portable_playlist.h): UTF-8, host paths or relative "/" links,
// tags read in tagCodePage.
template <class PathAt>
EditorSave portableSave(platform::FileSystem& fs, qsizetype count, PathAt pathAt, const QString& target, bool relative,
                        const QByteArray& tagCodePage, std::stop_token stop) {
    PortableText text(target);
    const auto add = [&](PortableEntry&& e) { text.add(e); };
    if (!forEachPortableEntry(fs, count, pathAt, target, relative, tagCodePage, u'/', nullptr, add, stop))
        return {};
    return writtenBytes(fs, target, int(text.count()),
                        [&](platform::FsError&) { return std::optional<QList<QByteArray>>(text.takePieces()); });
}

// A set of paths kept compactly: their texts as playlist entries keep them, and a table of their numbers
// by hash (open addressing, at most half full).
class PathSet {
public:
    // Adds path; false when it was there already.
    bool insert(const QString& path) {
        if ((texts_.size() + 1) * 2 > slots_.size())
            grow();
        const quint32 hash = quint32(qHash(path));
        const qsizetype mask = slots_.size() - 1;
        for (qsizetype i = hash & mask;; i = (i + 1) & mask) {
            const quint32 slot = slots_[i];
            if (slot == 0) {
                texts_.append(path);
                hashes_.append(hash);
                slots_[i] = quint32(texts_.size());
                return true;
            }
            if (hashes_[slot - 1] == hash && texts_.textAt(slot - 1) == path)
                return false;
        }
    }

private:
    void grow() {
        slots_ = QList<quint32>(std::max<qsizetype>(1024, slots_.size() * 2), 0);
        const qsizetype mask = slots_.size() - 1;
        for (qsizetype n = 0; n < hashes_.size(); ++n) {
            qsizetype i = hashes_[n] & mask;
            while (slots_[i] != 0)
                i = (i + 1) & mask;
            slots_[i] = quint32(n + 1);
        }
    }
    PlaylistEntries texts_;
    QList<quint32> hashes_;
    QList<quint32> slots_; // the number of a text from 1, 0 for none
};

bool isPortable(const QString& target) {
    return playlistFormat(target) != PlaylistFormat::Windows;
}

} // namespace

EditorSave savePlaylist(platform::FileSystem& fs, const QStringList& keys, const QString& folder,
                           const QString& target, bool relative, const QByteArray& encoding, std::stop_token stop,
                           const QByteArray& tagCodePage) {
    // One look-up for the whole list: its items share few folders, each listed once.
    const std::unique_ptr<platform::PathLookup> lookup = fs.lookup();
    EntriesAhead ahead(*lookup, keys.size(), [&](qsizetype i) { return itemLookupPath(keys[i], folder); });
    const auto pathAt = [&](qsizetype i) {
        ahead.before(i);
        return cesta_odkazu(*lookup, keys[i], folder);
    };
    if (isPortable(target))
        return portableSave(fs, keys.size(), pathAt, target, relative, tagCodePage, stop);
    std::optional<PlaylistText> text = savedText(keys.size(), pathAt, target, relative, encoding, stop);
    return written(fs, std::move(text), target);
}

EditorSave saveEntries(platform::FileSystem& fs, PlaylistEntries&& entries, const QString& folder,
                       const QString& target, bool relative, const QByteArray& encoding, const QByteArray& tagCodePage,
                       qsizetype* removedDuplicates) {
    const std::unique_ptr<platform::PathLookup> lookup = fs.lookup();
    EntriesAhead ahead(*lookup, entries.size(),
                       [&](qsizetype i) { return entryLookupPath(entries.textAt(i), folder, editorReader); });
    PathSet kept; // the paths written so far, when duplicates are removed
    const auto pathAt = [&](qsizetype i) {
        ahead.before(i);
        const QString entry = entries.textAt(i);
        entries.release(i); // taken in order: what is passed goes while the output grows
        if (pathTooLong(entry, editorReader))
            return QString(); // settled before a key copies a long text
        const QString key = itemKey(int(i + 1), entry);
        if (!removedDuplicates)
            return cesta_odkazu(*lookup, key, folder);
        // As the editor's removal resolves its items; invalid links are never duplicates.
        QString path = cesta_odkazu(*lookup, key, folder);
        if (path.isEmpty())
            return path;
        if (!kept.insert(path)) {
            ++*removedDuplicates;
            return QString();
        }
        return path;
    };
    if (removedDuplicates)
        *removedDuplicates = 0;
    if (isPortable(target))
        return portableSave(fs, entries.size(), pathAt, target, relative, tagCodePage, {});
    std::optional<PlaylistText> text = savedText(entries.size(), pathAt, target, relative, encoding, {});
    entries = PlaylistEntries();
    kept = PathSet();
    return written(fs, std::move(text), target);
}

} // namespace di3::core
