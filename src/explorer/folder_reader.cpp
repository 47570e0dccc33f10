/*
 * Reads a folder's subfolders, puts them in display order and asks which of the first have
 * subfolders. FolderReader does this on a job's thread and emits done() on its owner's thread.
 */
#include "explorer/folder_reader.h"

#include "explorer/nodes.h"
#include "explorer/rozne_api.h"
#include "platform/filesystem.h"
#include "platform/hostpaths.h"

namespace di3::explorer {

FolderRead readFolder(const platform::FileSystem& fs, const QString& key, qsizetype marked, int threads,
                      std::stop_token stop) {
    FolderRead out;
    out.key = key;
    QString folder = key;
    if (!folder.endsWith(u'\\'))
        folder += u'\\';
    QStringList keys;
    QStringList texts;
    const platform::FsError error = fs.listFolder(folder, [&](const platform::DirEntry& e) {
        if (e.folder) {
            keys.append(subfolderKey(key, e.name));
            texts.append(platform::displayText(e.name));
        }
        return !stop.stop_requested();
    });
    // A listing that fails after the first subfolder still counts as listed; one that fails before
    // any does not.
    out.listed = error.ok() || !keys.isEmpty();
    const QList<qsizetype> order = displayOrder(texts);
    out.keys.reserve(order.size());
    out.texts.reserve(order.size());
    for (const qsizetype i : order) {
        out.keys.append(keys[i]);
        out.texts.append(texts[i]);
    }
    // Asked after the reordering, so marks[i] belongs to out.keys[i]; with 3 subfolders and marked
    // 10, mid() gives just the 3.
    out.marks = haveSubfolders(fs, out.keys.mid(0, marked), threads, stop);
    return out;
}

FolderReader::FolderReader(const platform::FileSystem& fs, QObject* parent)
    : QObject(parent)
    , fs_(fs)
    , jobs_(this) {}

FolderReader::~FolderReader() = default;

void FolderReader::read(const QString& key, qsizetype marked, int threads) {
    key_ = key;
    jobs_.start([this, key, marked, threads](std::stop_token end, const core::Worker::Deliver& deliver) {
        FolderRead folder = readFolder(fs_, key, marked, threads, end);
        if (end.stop_requested())
            return;
        deliver([this, folder = std::move(folder)] {
            // Ahead of done(), so that a slot may call read() again without the new read being
            // marked finished.
            jobs_.finished();
            Q_EMIT done(folder);
        });
    });
}

void FolderReader::stop() {
    jobs_.stop();
}

} // namespace di3::explorer
