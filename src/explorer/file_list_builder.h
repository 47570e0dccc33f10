#pragma once

#include "core/file_list.h"
#include "core/latest_job.h"

#include <QByteArray>
#include <QObject>
#include <QString>

namespace di3::platform {
class FileSystem;
} // namespace di3::platform

namespace di3::explorer {

// Builds the file list's nodes (core::listFolderFiles) away from the GUI thread and hands the listing over
// on the thread that owns this object. Only the last request counts: a new one, or stop(), drops the one in
// flight. A dropped job is not waited for, so a request never waits on a share's round trip that an old
// job is still in; it ends on its own thread and is cleared away later.
class FileListBuilder final : public QObject {
    Q_OBJECT
public:
    explicit FileListBuilder(const platform::FileSystem& fs, QObject* parent = nullptr);
    // Stops every job and waits for them: they use the file system.
    ~FileListBuilder() override;

    // Lists folder F, which the caller has found to exist (core::isListedFolder).
    void build(const QString& folder, const QByteArray& codePage);
    // Drops the listing in flight.
    void stop();
    // True from build() until its listing has been handed over, or until stop().
    bool pending() const { return jobs_.pending(); }

Q_SIGNALS:
    void built(const core::FileListing& listing);

private:
    const platform::FileSystem& fs_;
    core::LatestJob jobs_; // last: their threads end before fs_ goes
};

} // namespace di3::explorer
