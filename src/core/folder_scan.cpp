#include "core/folder_scan.h"

#include "core/entries.h"
#include "core/formats.h"
#include "core/media.h"
#include "core/wildcard.h"
#include "platform/filesystem.h"
#include "platform/hostpaths.h"

#include <QHash>

#include <algorithm>

namespace di3::core {

void citaj_adresar(const platform::FileSystem& fs, QStringList& queue, QStringList& files, qsizetype* tooLong) {
    // Enumeration errors are skipped; only a path too long for the host is counted, for the caller to tell.
    const QString folder = queue.first();
    const platform::FsError error = fs.listFolder(folder, [&](const platform::DirEntry& e) {
        if (!e.folder)
            files.append(folder + e.name);
        else if (!e.symlink && !e.pseudoFs)
            queue.append(folder + e.name + u'\\');
        return true;
    });
    if (tooLong && error.number == platform::fserr::BadFileName)
        ++*tooLong;
}

QStringList zoznam_suborov(const platform::FileSystem& fs, QString& folder, ScanControl& control) {
    control.prerusit = false;
    control.tooLong = 0;
    if (!folder.endsWith(u'\\'))
        folder += u'\\';
    QStringList queue{folder};
    QStringList files;
    TimeSlice slice(control.yield, control.sliceMs);
    citaj_adresar(fs, queue, files, &control.tooLong);
    queue.removeFirst();
    while (!queue.isEmpty()) {
        citaj_adresar(fs, queue, files, &control.tooLong);
        queue.removeFirst();
        slice.tick();
        if (control.prerusit)
            break;
    }
    return files;
}

QStringList filterResults(const QStringList& files, ScanControl& control) {
    static constexpr QStringView patterns[] = {u"*.mp3", u"*.wav", u"*.wma", u"*.m3u", u"*.pls", u"*.asx"};
    TimeSlice slice(control.yield, control.sliceMs);
    QStringList found;
    for (const QString& path : files) {
        for (QStringView p : patterns) {
            if (matches(path, p)) {
                found.append(path);
                break;
            }
        }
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

// Indices of texts in the list's order, by case-folded text; equal texts keep their order. Equal names are
// common (every ripped album has its "Track01.mp3"), so they are grouped first and only the distinct
// names are sorted.
template <typename TextOf>
std::vector<qsizetype> sortedOrder(qsizetype count, bool descending, TextOf textOf) {
    QHash<QString, qsizetype> groupOf;
    std::vector<QString> names;
    std::vector<qsizetype> head, tail, next(size_t(count), -1);
    for (qsizetype i = 0; i < count; ++i) {
        QString key = folded(textOf(i));
        const auto it = groupOf.constFind(key);
        if (it == groupOf.cend()) {
            groupOf.insert(key, qsizetype(names.size()));
            names.push_back(std::move(key));
            head.push_back(i);
            tail.push_back(i);
        } else {
            next[size_t(tail[size_t(*it)])] = i;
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
        sortedOrder(items.size(), descending, [&](qsizetype i) { return QStringView(items[i].text); });
    QList<ScanItem> sorted;
    sorted.reserve(items.size());
    for (const qsizetype i : order)
        sorted.append(std::move(items[i]));
    items.swap(sorted);
}

std::vector<qsizetype> resultOrder(const QStringList& paths, bool descending) {
    return sortedOrder(paths.size(), descending, [&](qsizetype i) {
        const QString& p = paths[i];
        return QStringView(p).mid(p.lastIndexOf(u'\\') + 1);
    });
}

ScanOutcome scanFolder(const platform::FileSystem& fs, QString folder, ScanControl& control,
                       const std::function<void(int phase)>& phase) {
    ScanOutcome out;
    if (phase)
        phase(1);
    out.files = zoznam_suborov(fs, folder, control);
    out.walkStopped = control.prerusit;
    out.count = countText(out.files.size(), out.walkStopped);
    control.prerusit = false;
    if (out.files.isEmpty())
        return out;
    if (phase)
        phase(2);
    out.matches = filterResults(out.files, control);
    out.count = countText(out.files.size(), out.walkStopped, out.matches.size());
    control.prerusit = false;
    return out;
}

} // namespace di3::core
