#include "core/folder_scan.h"

#include "core/entries.h"
#include "core/formats.h"
#include "core/media.h"
#include "platform/filesystem.h"
#include "platform/hostpaths.h"

#include <QHash>

#include <algorithm>

namespace di3::core {

namespace {

// A match of "*.mp3", "*.wav", "*.wma", "*.m3u", "*.pls", "*.asx", "*.m3u8" or "*.xspf": the path ends with
// the literal.
bool isResult(QStringView path) {
    for (QStringView ending : {u".mp3", u".wav", u".wma", u".m3u", u".pls", u".asx", u".m3u8", u".xspf"})
        if (path.endsWith(ending))
            return true;
    return false;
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

template <typename OnFile>
void walk(const platform::FileSystem& fs, QString& folder, ScanControl& control, OnFile&& onFile) {
    control.prerusit = false;
    control.tooLong = 0;
    if (!folder.endsWith(u'\\'))
        folder += u'\\';
    QStringList queue{folder};
    TimeSlice slice(control.yield, control.sliceMs);
    readFirstFolder(fs, queue, &control.tooLong, onFile);
    queue.removeFirst();
    while (!queue.isEmpty()) {
        readFirstFolder(fs, queue, &control.tooLong, onFile);
        queue.removeFirst();
        slice.tick();
        if (control.prerusit)
            break;
    }
}

} // namespace

void citaj_adresar(const platform::FileSystem& fs, QStringList& queue, QStringList& files, qsizetype* tooLong) {
    readFirstFolder(fs, queue, tooLong, [&](const QString& folder, const QString& name) { files.append(folder + name); });
}

QStringList zoznam_suborov(const platform::FileSystem& fs, QString& folder, ScanControl& control) {
    QStringList files;
    walk(fs, folder, control, [&](const QString& in, const QString& name) { files.append(in + name); });
    return files;
}

QStringList filterResults(const QStringList& files, ScanControl& control) {
    TimeSlice slice(control.yield, control.sliceMs);
    QStringList found;
    for (const QString& path : files) {
        if (isResult(path))
            found.append(path);
        slice.tick();
        if (control.prerusit)
            break;
    }
    return found;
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

// text case-folded unit by unit, as a case-insensitive comparison folds it.
QString folded(QStringView text) {
    QString out(text.size(), Qt::Uninitialized);
    QChar* o = out.data();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        *o++ = u < 0x80 ? QChar(u >= u'A' && u <= u'Z' ? char16_t(u | 0x20) : u) : c.toCaseFolded(); // ASCII inline
    }
    return out;
}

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
        sortedOrder(items.size(), descending, [&](qsizetype i) { return folded(items[i].text); });
    QList<ScanItem> sorted;
    sorted.reserve(items.size());
    for (const qsizetype i : order)
        sorted.append(std::move(items[i]));
    items.swap(sorted);
}

std::vector<qsizetype> resultOrder(const ScanMatches& matches, bool descending) {
    // Names repeat from folder to folder: each distinct one is decoded and folded once.
    QHash<QByteArrayView, QString> foldedNames;
    return sortedOrder(matches.size(), descending, [&](qsizetype i) {
        const QByteArrayView name = matches.fileNameBytes(i);
        auto it = foldedNames.constFind(name);
        if (it == foldedNames.cend())
            it = foldedNames.insert(name, folded(platform::hostText(name)));
        return *it;
    });
}

ScanOutcome scanFolder(const platform::FileSystem& fs, QString folder, ScanControl& control,
                       const std::function<void(int phase)>& phase) {
    ScanOutcome out;
    if (phase)
        phase(1);
    // The patterns test the path's ending, which holds no backslash: the file name answers as its path would.
    walk(fs, folder, control, [&](const QString& in, const QString& name) {
        if (isResult(name))
            out.matches.add(in, name, out.fileCount);
        ++out.fileCount;
    });
    out.walkStopped = control.prerusit;
    out.count = countText(out.fileCount, out.walkStopped);
    control.prerusit = false;
    if (out.fileCount == 0)
        return out;
    if (phase)
        phase(2);
    // The filter over the files found, its tests made: only a yield can set the flag meanwhile.
    if (control.yield) {
        TimeSlice slice(control.yield, control.sliceMs);
        for (qsizetype i = 0; i < out.fileCount; ++i) {
            slice.tick();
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
