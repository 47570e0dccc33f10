#pragma once

#include "core/folder_prefetch.h"
#include "platform/filesystem.h"

#include <QStringList>

#include <chrono>
#include <vector>

namespace di3::core {

// A breadth-first walk of the tree below `start` (a folder ending with a backslash) that never enters linked
// folders or pseudo file systems. It lists folder after folder itself while listings are quick; once a few in
// a row have waited (a network share, a cold disk), the next ones are listed ahead on other threads
// (FolderPrefetch) and taken in the queue's order, so that the files and the stops come as the serial walk
// gives them.
//
// onFile(folder, entry) for each entry of a folder that is not a folder; listed(folder, error, isStart) once
// a folder is done: false ends the walk. Returns whether folders were left when it ended so.
template <typename OnFile, typename Listed>
bool walkFolders(const platform::FileSystem& fs, const QString& start, OnFile&& onFile, Listed&& listed) {
    using Clock = std::chrono::steady_clock;
    // A listing that took this long, beyond what its entries cost the processor (far below 1 us each on a
    // local disk), waited for a disk or a network.
    constexpr std::chrono::microseconds waited{1000};
    constexpr std::chrono::microseconds perEntry{2};
    // Listings that waited one after another before the walk lists ahead: on a busy machine a local listing
    // can wait now and then, and threads only slow a local walk down.
    constexpr int waitedInARow = 3;
    // Folders handed to the prefetch before the walk takes them: handing over tens of thousands of queued
    // folders at once would keep the walk from its stop check for a long while.
    constexpr qsizetype feedAhead = 512;

    FolderPrefetch prefetch(fs);
    QStringList queue{start};
    qsizetype next = 0;
    bool ahead = false;
    int slowInARow = 0;
    std::vector<platform::DirEntry> entries; // one folder's, listed by the walk itself
    const auto visit = [&](const QString& in, const platform::DirEntry& e) {
        if (!e.folder)
            onFile(in, e);
        else if (!e.symlink && !e.pseudoFs)
            queue.append(in + e.name + u'\\');
    };
    for (bool isStart = true; ahead ? prefetch.pending() > 0 : next < queue.size(); isStart = false) {
        platform::FsError error;
        QString in;
        if (ahead) {
            FolderPrefetch::Listed done = prefetch.take();
            for (const platform::DirEntry& e : done.entries)
                visit(done.folder, e);
            error = done.error;
            in = std::move(done.folder);
        } else {
            // Only the listing is timed: what the files cost the caller (a sort of the names found, say) is
            // no wait.
            in = queue[next++];
            entries.clear();
            const Clock::time_point before = Clock::now();
            error = fs.listFolder(in, [&](const platform::DirEntry& e) {
                entries.push_back(e);
                return true;
            });
            const bool slow = Clock::now() - before >= waited + qsizetype(entries.size()) * perEntry;
            slowInARow = slow ? slowInARow + 1 : 0;
            for (const platform::DirEntry& e : entries)
                visit(in, e);
        }
        ahead = ahead || slowInARow >= waitedInARow;
        for (; ahead && next < queue.size() && prefetch.pending() < feedAhead; ++next)
            prefetch.add(queue[next]);
        if (!listed(in, error, isStart))
            return prefetch.pending() > 0 || next < queue.size();
    }
    return false;
}

} // namespace di3::core
