#pragma once

#include "core/latest_job.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <stop_token>

namespace di3::platform {
class FileSystem;
} // namespace di3::platform

namespace di3::explorer {

// A folder of the tree as read from disk: its subfolders in display order, and whether the first of them
// have subfolders of their own (their expand marks).
struct FolderRead {
    QString key;         // the folder node's key
    bool listed = false; // its listing could be started, so the folder exists
    QStringList keys;    // its subfolders' keys, in display order
    QStringList texts;   // and their texts
    QList<bool> marks;   // hasSubfolders of the first marks.size() of them
};

// Lists the folder with key K and asks for the expand marks of its first `marked` subfolders, `threads` at
// once on a share. A folder that cannot be listed has no subfolders; one that fails part way keeps those
// read. Once `stop` is requested the answer is incomplete and meant for nobody.
FolderRead readFolder(const platform::FileSystem& fs, const QString& key, qsizetype marked, int threads,
                      std::stop_token stop = {});

// Reads a folder of the tree (readFolder) away from the GUI thread and hands it over on the thread that owns
// this object. Only the last request counts: a new one, or stop(), drops the one in flight, which is not
// waited for (it may be waiting on a share) and is cleared away once it has ended.
class FolderReader final : public QObject {
    Q_OBJECT
public:
    explicit FolderReader(const platform::FileSystem& fs, QObject* parent = nullptr);
    // Stops every job and waits for them: they use the file system.
    ~FolderReader() override;

    void read(const QString& key, qsizetype marked, int threads);
    void stop();
    // True from read() until its folder has been handed over, or until stop().
    bool pending() const { return jobs_.pending(); }
    // The folder of the read in flight, "" when none is.
    QString key() const { return pending() ? key_ : QString(); }

Q_SIGNALS:
    void done(const FolderRead& folder);

private:
    const platform::FileSystem& fs_;
    QString key_;
    core::LatestJob jobs_; // last: their threads end before fs_ goes
};

} // namespace di3::explorer
