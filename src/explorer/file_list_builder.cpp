#include "explorer/file_list_builder.h"

namespace di3::explorer {

FileListBuilder::FileListBuilder(const platform::FileSystem& fs, QObject* parent)
    : QObject(parent)
    , fs_(fs) {}

FileListBuilder::~FileListBuilder() = default;

void FileListBuilder::build(const QString& folder, const QByteArray& codePage) {
    stop();
    pending_ = true;
    core::Worker& worker = workers_.emplace_back(this);
    worker.start([this, folder, codePage](std::stop_token end, const core::Worker::Deliver& deliver) {
        core::FileListing listing = core::listFolderFiles(fs_, folder, codePage, end);
        if (end.stop_requested())
            return;
        deliver([this, listing = std::move(listing)] {
            pending_ = false;
            clearEnded();
            Q_EMIT built(listing);
        });
    });
}

void FileListBuilder::stop() {
    pending_ = false;
    if (!workers_.empty())
        workers_.back().stop();
    clearEnded();
}

void FileListBuilder::clearEnded() {
    // The current worker stays while its job may still hand something over.
    const core::Worker* current = pending_ ? &workers_.back() : nullptr;
    workers_.remove_if([current](const core::Worker& w) { return &w != current && !w.running(); });
}

} // namespace di3::explorer
