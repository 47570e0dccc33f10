#pragma once

#include <QByteArray>
#include <QHashFunctions> // std::hash of QByteArray

#include <unordered_map>
#include <utility>
#include <vector>

namespace di3::platform {

// Open folders that calls on a share start from. A call with a full path makes the kernel look up every
// folder on the way again, one round trip each where the share lets nothing be cached, and calls that
// share a folder wait for each other's look-up of it; a call relative to an open folder looks up only the
// rest. Filled between rounds of parallel calls and read during them: the rounds must not overlap a change.
class FolderHandles {
public:
    explicit FolderHandles(int most = 256);
    ~FolderHandles();
    FolderHandles(const FolderHandles&) = delete;
    FolderHandles& operator=(const FolderHandles&) = delete;

    // Where a call about the host path `path` starts: an open folder above it (AT_FDCWD when there is none)
    // and the rest of the path relative to that; or `error` (ENOENT or ENOTDIR) when a folder above it is
    // known to be missing or a file, so that the call would fail so.
    struct Start {
        int fd;
        QByteArray rest;
        int error = 0;
    };
    Start startOf(const QByteArray& path) const;
    // The descriptor of `folder` itself when it is open, or -1.
    int openOf(const QByteArray& folder) const;

    // Opens every folder above the paths not open yet, shallow ones first, each level's folders with up to
    // `threads` calls at once: each folder is looked up once, from the one above it. Returns each folder
    // tried with 0 or the errno its open failed with (without a call below a missing folder or a file).
    std::vector<std::pair<QByteArray, int>> openAbove(const std::vector<QByteArray>& paths, int threads);
    // Takes over the descriptor `fd` of the open folder `folder`; closes it when full or already known.
    void keep(const QByteArray& folder, int fd);

private:
    std::unordered_map<QByteArray, int> open_; // a descriptor, or minus the errno of its open
    int most_;
    int kept_ = 0;
};

} // namespace di3::platform
