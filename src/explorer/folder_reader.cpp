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
    out.listed = error.ok() || !keys.isEmpty();
    const QList<qsizetype> order = displayOrder(texts);
    out.keys.reserve(order.size());
    out.texts.reserve(order.size());
    for (const qsizetype i : order) {
        out.keys.append(keys[i]);
        out.texts.append(texts[i]);
    }
    out.marks = haveSubfolders(fs, out.keys.mid(0, marked), threads, stop);
    return out;
}

FolderReader::FolderReader(const platform::FileSystem& fs, QObject* parent)
    : QObject(parent)
    , fs_(fs) {}

FolderReader::~FolderReader() = default;

void FolderReader::read(const QString& key, qsizetype marked, int threads) {
    stop();
    pending_ = true;
    key_ = key;
    core::Worker& worker = workers_.emplace_back(this);
    worker.start([this, key, marked, threads](std::stop_token end, const core::Worker::Deliver& deliver) {
        FolderRead folder = readFolder(fs_, key, marked, threads, end);
        if (end.stop_requested())
            return;
        deliver([this, folder = std::move(folder)] {
            pending_ = false;
            clearEnded();
            Q_EMIT done(folder);
        });
    });
}

void FolderReader::stop() {
    pending_ = false;
    if (!workers_.empty())
        workers_.back().stop();
    clearEnded();
}

void FolderReader::clearEnded() {
    // The current worker stays while its job may still hand something over.
    const core::Worker* current = pending_ ? &workers_.back() : nullptr;
    workers_.remove_if([current](const core::Worker& w) { return &w != current && !w.running(); });
}

} // namespace di3::explorer
