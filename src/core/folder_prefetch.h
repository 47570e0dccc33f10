#pragma once

#include "platform/filesystem.h"

#include <QList>
#include <QString>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace di3::core {

// Lists the folders a walk has queued ahead of it on a few threads and hands each folder's entries over in
// the order the folders were queued: on a network share, where every listing waits for round trips, the
// waits overlap while the walk sees exactly what a serial walk sees. Only the walk's own thread calls add
// and take; dropping the object stops the threads after the listings they are in.
class FolderPrefetch {
public:
    struct Listed {
        QString folder;
        platform::FsError error;
        QList<platform::DirEntry> entries;
    };

    explicit FolderPrefetch(const platform::FileSystem& fs, int threads = 16, qsizetype ahead = 256);
    ~FolderPrefetch();
    FolderPrefetch(const FolderPrefetch&) = delete;
    FolderPrefetch& operator=(const FolderPrefetch&) = delete;

    void add(const QString& folder);
    qsizetype pending() const { return added_ - taken_; }
    // The listing of the first folder added and not taken yet, once listed.
    Listed take();

private:
    struct Slot {
        Listed listed;
        bool done = false;
    };
    void work();

    const platform::FileSystem& fs_;
    const int maxThreads_;
    const qsizetype ahead_; // folders listed at most before the walk takes them
    std::mutex mutex_;
    std::condition_variable work_; // a folder to list, or the end
    std::condition_variable done_; // a folder listed
    std::deque<Slot> slots_;       // from the first not taken on; stays where it is while a thread fills it
    qsizetype taken_ = 0;          // the numbers, in the order of add, of the first slot
    qsizetype next_ = 0;           // of the next folder to list
    qsizetype added_ = 0;
    int idle_ = 0;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

} // namespace di3::core
