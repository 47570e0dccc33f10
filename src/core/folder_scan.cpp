#include "core/folder_scan.h"

#include "core/entries.h"
#include "core/media.h"
#include "core/formats.h"
#include "core/wildcard.h"
#include "platform/filesystem.h"

#include <algorithm>
#include <vector>

namespace di3::core {

void citaj_adresar(const platform::FileSystem& fs, QStringList& queue, QStringList& files) {
    // Enumeration errors are skipped silently.
    const QString folder = queue.first();
    fs.listFolder(folder, [&](const platform::DirEntry& e) {
        if (!e.folder)
            files.append(folder + e.name);
        else if (!e.symlink && !e.pseudoFs)
            queue.append(folder + e.name + u'\\');
        return true;
    });
}

QStringList zoznam_suborov(const platform::FileSystem& fs, QString& folder, ScanControl& control) {
    control.prerusit = false;
    if (!folder.endsWith(u'\\'))
        folder += u'\\';
    QStringList queue{folder};
    QStringList files;
    TimeSlice slice(control.yield, control.sliceMs);
    citaj_adresar(fs, queue, files);
    queue.removeFirst();
    while (!queue.isEmpty()) {
        citaj_adresar(fs, queue, files);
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

ScanItem scanItem(const QString& path) { return {path, nazov_suboru(path), iconFor(path)}; }

void sortResults(QList<ScanItem>& items, bool descending) {
    // Compare case-folded copies made once, instead of folding both texts in every comparison.
    std::vector<std::pair<QString, qsizetype>> keyed;
    keyed.reserve(size_t(items.size()));
    for (qsizetype i = 0; i < items.size(); ++i)
        keyed.emplace_back(items[i].text.toCaseFolded(), i);
    // Equal names keep their order: the index breaks ties.
    std::sort(keyed.begin(), keyed.end(), [descending](const auto& a, const auto& b) {
        const int c = QStringView(a.first).compare(QStringView(b.first));
        return c != 0 ? (descending ? c > 0 : c < 0) : a.second < b.second;
    });
    QList<ScanItem> sorted;
    sorted.reserve(items.size());
    for (const auto& k : keyed)
        sorted.append(std::move(items[k.second]));
    items.swap(sorted);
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
