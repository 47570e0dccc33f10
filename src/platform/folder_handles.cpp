/*
 * Keeps a map from folder path to an open descriptor or, for a folder that failed to open, the
 * negated errno. openAbove fills the map level by level, so that each folder can be opened
 * relative to its parent through startOf, which searches the map from the deepest folder up. The
 * map is read by parallel calls without a lock, so openAbove and keep may change it only while no
 * such call runs.
 */
#include "platform/folder_handles.h"

#include "platform/parallel_calls.h"

#include <algorithm>
#include <cerrno>
#include <unordered_set>

#include <fcntl.h>
#include <unistd.h>

namespace di3::platform {

namespace {

// The ends of the folders above `path`: each slash after a name with more of the path after it.
// "/a//b/c" gives the ends of "/a" and "/a//b"; "/a/b/" only that of "/a".
std::vector<qsizetype> folderEnds(const QByteArray& path) {
    std::vector<qsizetype> ends;
    qsizetype last = path.size();
    while (last > 0 && path[last - 1] == '/')
        --last;
    for (qsizetype i = 1; i < last; ++i)
        if (path[i] == '/' && path[i - 1] != '/')
            ends.push_back(i);
    return ends;
}

// Skips repeated slashes too: a rest that began with a slash would be absolute, and openat would
// ignore the descriptor.
QByteArray restAfter(const QByteArray& path, qsizetype end) {
    while (end < path.size() && path[end] == '/')
        ++end;
    return path.mid(end);
}

bool missingBelow(int error) { return error == ENOENT || error == ENOTDIR; }

} // namespace

FolderHandles::FolderHandles(int most)
    : most_(most) {}

FolderHandles::~FolderHandles() {
    // Negative values are recorded errnos, not descriptors to close.
    for (const auto& [folder, fd] : open_)
        if (fd >= 0)
            ::close(fd);
}

FolderHandles::Start FolderHandles::startOf(const QByteArray& path) const {
    if (!open_.empty()) {
        const std::vector<qsizetype> ends = folderEnds(path);
        for (auto end = ends.rbegin(); end != ends.rend(); ++end) {
            // The key borrows path's bytes without copying them, which is enough for a look-up.
            const auto it = open_.find(QByteArray::fromRawData(path.constData(), *end));
            if (it == open_.end())
                continue;
            if (it->second >= 0)
                return {it->second, restAfter(path, *end)};
            if (missingBelow(-it->second))
                return {AT_FDCWD, {}, -it->second};
            // A folder that could not be opened for another reason: the call from further up tells why.
        }
    }
    return {AT_FDCWD, path.isEmpty() ? QByteArray("/") : path};
}

int FolderHandles::openOf(const QByteArray& folder) const {
    const auto it = open_.find(folder);
    // A recorded failure such as -13 becomes -1, while a descriptor such as 5 stays 5.
    return it == open_.end() ? -1 : std::max(it->second, -1);
}

std::vector<std::pair<QByteArray, int>> FolderHandles::openAbove(const std::vector<QByteArray>& paths,
                                                                 int threads) {
    std::vector<std::pair<QByteArray, int>> tried;
    std::vector<std::vector<QByteArray>> levels;
    std::unordered_set<QByteArray> seen;
    for (const QByteArray& p : paths) {
        const std::vector<qsizetype> ends = folderEnds(p);
        for (size_t depth = 0; depth < ends.size(); ++depth) {
            QByteArray folder = p.left(ends[depth]);
            if (open_.count(folder) != 0 || !seen.insert(folder).second)
                continue;
            if (levels.size() <= depth)
                levels.resize(depth + 1);
            // For "/a/b/c", "/a" goes to level 0 and "/a/b" to level 1, so parents are in the map
            // before their children are tried.
            levels[depth].push_back(std::move(folder));
        }
    }
    for (const std::vector<QByteArray>& level : levels) {
        // Checked between levels only; within a level, keep closes the descriptors beyond the
        // limit.
        if (kept_ >= most_)
            break;
        std::vector<int> opened(level.size());
        inParallel(qsizetype(level.size()), threads, [&](qsizetype i) {
            const Start s = startOf(level[size_t(i)]);
            if (s.error != 0) {
                // Each call writes only its own slot; open_ stays unchanged until the round is
                // over.
                opened[size_t(i)] = -s.error;
                return;
            }
            const int fd = ::openat(s.fd, s.rest.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            opened[size_t(i)] = fd >= 0 ? fd : -errno;
        });
        for (size_t i = 0; i < level.size(); ++i) {
            tried.emplace_back(level[i], opened[i] >= 0 ? 0 : -opened[i]);
            if (opened[i] >= 0)
                keep(level[i], opened[i]);
            else
                open_.emplace(level[i], opened[i]);
        }
    }
    return tried;
}

void FolderHandles::keep(const QByteArray& folder, int fd) {
    // When full, the folder is not recorded at all, so a later openAbove may try it again.
    if (kept_ >= most_ || !open_.emplace(folder, fd).second) {
        ::close(fd);
        return;
    }
    ++kept_;
}

} // namespace di3::platform
