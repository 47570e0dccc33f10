#include "core/folder_scan.h"

#include "core/entries.h"
#include "core/file_types.h"
#include "core/folder_walk.h"
#include "core/formats.h"
#include "core/media.h"
#include "platform/filesystem.h"
#include "platform/hostpaths.h"

#include <QHash>

#include <algorithm>

namespace di3::core {

namespace {

// A match of "*.mp3", "*.wav", "*.wma", "*.m3u", "*.pls", "*.asx", "*.m3u8" or "*.xspf" (the types the
// search takes): the path ends with the literal.
bool isResult(QStringView path) {
    return endsWithMusicType(path, Place::SearchScan) || endsWithPlaylistType(path, Place::SearchScan);
}

// The control's yield once the slice has expired, then the next slice; a slice of 0 needs no clock.
void tick(TimeSlice& slice, const ScanControl& control) {
    const bool timed = control.sliceMs > 0;
    if (timed && !slice.expired())
        return;
    if (control.yield)
        control.yield();
    if (timed)
        slice.restart();
}

// One step of the walk: each file of the first queued folder goes to onFile(folder, name).
template <typename OnFile>
void readFirstFolder(const platform::FileSystem& fs, QStringList& queue, qsizetype* tooLong, OnFile&& onFile) {
    // Enumeration errors are skipped; only a path too long for the host is counted, for the caller to tell.
    const QString folder = queue.first();
    const platform::FsError error = fs.listFolder(folder, [&](const platform::DirEntry& e) {
        if (!e.folder)
            onFile(folder, e.name);
        else if (!e.symlink && !e.pseudoFs)
            queue.append(folder + e.name + u'\\');
        return true;
    });
    if (tooLong && error.number == platform::fserr::BadFileName)
        ++*tooLong;
}

// The walk, with the scan's yields and stops. The start folder is always read whole.
template <typename OnFile>
void walk(const platform::FileSystem& fs, QString& folder, ScanControl& control, OnFile&& onFile) {
    control.prerusit = false;
    control.tooLong = 0;
    if (!folder.endsWith(u'\\'))
        folder += u'\\';
    TimeSlice slice(control.sliceMs);
    walkFolders(
        fs, folder, [&](const QString& in, const platform::DirEntry& e) { onFile(in, e.name); },
        [&](const QString&, const platform::FsError& error, bool isStart) {
            // Enumeration errors are skipped; only a path too long for the host is counted, for the caller.
            if (error.number == platform::fserr::BadFileName)
                ++control.tooLong;
            if (isStart)
                return true;
            tick(slice, control);
            return !control.prerusit;
        });
}

} // namespace

void citaj_adresar(const platform::FileSystem& fs, QStringList& queue, QStringList& files, qsizetype* tooLong) {
    readFirstFolder(fs, queue, tooLong, [&](const QString& folder, const QString& name) { files.append(folder + name); });
}

QString countText(qsizetype files, bool walkStopped) {
    QString out = formatCount(files);
    if (walkStopped)
        out += u" - prerušené";
    return out;
}

QString countText(qsizetype files, bool walkStopped, qsizetype found) {
    return countText(files, walkStopped) + u", z toho hudobné: " + formatCount(found);
}

ScanItem scanItem(const QString& path) { return {path, platform::displayText(nazov_suboru(path)), iconFor(path)}; }

namespace {

// Indices of items in the list's order, by case-folded text; equal texts keep their order. Equal names are
// common (every ripped album has its "Track01.mp3"), so they are grouped first and only the distinct
// names are sorted.
// foldedOf(i) gives the case-folded text of item i.
template <typename FoldedOf>
std::vector<qsizetype> sortedOrder(qsizetype count, bool descending, FoldedOf foldedOf) {
    QHash<QString, qsizetype> groupOf;
    std::vector<QString> names;
    std::vector<qsizetype> head, tail;
    std::vector<qint32> next(size_t(count), -1); // a million results: half the memory of qsizetype
    for (qsizetype i = 0; i < count; ++i) {
        QString key = foldedOf(i);
        const auto it = groupOf.constFind(key);
        if (it == groupOf.cend()) {
            groupOf.insert(key, qsizetype(names.size()));
            names.push_back(std::move(key));
            head.push_back(i);
            tail.push_back(i);
        } else {
            next[size_t(tail[size_t(*it)])] = qint32(i);
            tail[size_t(*it)] = i;
        }
    }
    std::vector<qsizetype> groups(names.size());
    for (size_t g = 0; g < groups.size(); ++g)
        groups[g] = qsizetype(g);
    std::sort(groups.begin(), groups.end(), [&](qsizetype a, qsizetype b) {
        const int c = QStringView(names[size_t(a)]).compare(QStringView(names[size_t(b)]));
        return descending ? c > 0 : c < 0;
    });
    std::vector<qsizetype> order;
    order.reserve(size_t(count));
    for (const qsizetype g : groups)
        for (qsizetype i = head[size_t(g)]; i >= 0; i = next[size_t(i)])
            order.push_back(i);
    return order;
}

} // namespace

void sortResults(QList<ScanItem>& items, bool descending) {
    const std::vector<qsizetype> order =
        sortedOrder(items.size(), descending, [&](qsizetype i) { return caseFolded(items[i].text); });
    QList<ScanItem> sorted;
    sorted.reserve(items.size());
    for (const qsizetype i : order)
        sorted.append(std::move(items[i]));
    items.swap(sorted);
}

std::vector<qsizetype> resultOrder(const ScanMatches& matches, bool descending) {
    const std::vector<qint32> order = rankedOrder(matches, matches.size(), rankNames(matches, false), descending);
    return {order.begin(), order.end()};
}

NameRanks rankNames(const ScanMatches& matches, bool shown) {
    return NameRanker(shown, matches.nameCount()).finish(matches);
}

std::vector<qint32> rankedOrder(const ScanMatches& matches, qsizetype count, const NameRanks& ranks, bool descending) {
    const auto placeOf = [&](qsizetype i) {
        const quint32 r = ranks.rank[matches.nameOf(i)];
        return descending ? ranks.count - 1 - r : r;
    };
    std::vector<qint32> start(size_t(ranks.count) + 1, 0);
    for (qsizetype i = 0; i < count; ++i)
        ++start[placeOf(i) + 1];
    for (size_t r = 1; r < start.size(); ++r)
        start[r] += start[r - 1];
    std::vector<qint32> order(static_cast<size_t>(count));
    for (qsizetype i = 0; i < count; ++i)
        order[size_t(start[placeOf(i)]++)] = qint32(i);
    return order;
}

ScanOutcome scanFolder(const platform::FileSystem& fs, QString folder, ScanControl& control,
                       const std::function<void(int phase)>& phase, NameRanker* ranker) {
    ScanOutcome out;
    if (phase)
        phase(1);
    // The patterns test the path's ending, which holds no backslash: the file name answers as its path would.
    walk(fs, folder, control, [&](const QString& in, const QString& name) {
        if (isResult(name)) {
            out.matches.add(in, name, out.fileCount);
            if (ranker)
                ranker->take(out.matches);
        }
        ++out.fileCount;
    });
    out.matches.doneAdding();
    out.walkStopped = control.prerusit;
    out.count = countText(out.fileCount, out.walkStopped);
    control.prerusit = false;
    if (out.fileCount == 0)
        return out;
    if (phase)
        phase(2);
    // The filter over the files found, its tests made: only a yield can set the flag meanwhile.
    if (control.yield) {
        TimeSlice slice(control.sliceMs);
        for (qsizetype i = 0; i < out.fileCount; ++i) {
            tick(slice, control);
            if (control.prerusit) {
                out.matches.keepFirstFiles(i + 1);
                break;
            }
        }
    }
    out.count = countText(out.fileCount, out.walkStopped, out.matches.size());
    control.prerusit = false;
    return out;
}

} // namespace di3::core
