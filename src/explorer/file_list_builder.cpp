/*
 * Lists a folder on a job's thread and emits built() on the owner's thread, unless the job was
 * stopped first.
 */
#include "explorer/file_list_builder.h"

namespace di3::explorer {

FileListBuilder::FileListBuilder(const platform::FileSystem& fs, QObject* parent)
    : QObject(parent)
    , fs_(fs)
    , jobs_(this) {}

FileListBuilder::~FileListBuilder() = default;

void FileListBuilder::build(const QString& folder, const QByteArray& codePage) {
    jobs_.start([this, folder, codePage](std::stop_token end, const core::Worker::Deliver& deliver) {
        core::FileListing listing = core::listFolderFiles(fs_, folder, codePage, end);
        if (end.stop_requested())
            return;
        deliver([this, listing = std::move(listing)] {
            // Before the signal: a slot may call build() again, and finished() must not then end
            // that newer request.
            jobs_.finished();
            Q_EMIT built(listing);
        });
    });
}

void FileListBuilder::stop() {
    jobs_.stop();
}

} // namespace di3::explorer
