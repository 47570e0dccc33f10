/*
 * Finds new places for missing music files by matching file names in one walk of a folder tree.
 * The constructor folds each wanted name into a group and marks it in a bit filter; walk tests
 * each file against both and chains its hits to the group. decide then ranks a group's hits for
 * each entry by how well their folders fit the old one, and settles what ties it can. choose
 * settles a remaining tie and passes its folder on to similar ones. The order is therefore
 * construct, walk, decide, then found, candidates and choose.
 */
#include "core/relink.h"

#include "core/file_types.h"
#include "core/folder_walk.h"
#include "core/media.h"
#include "core/time_slice.h"
#include "platform/filesystem.h"
#include "platform/hostpaths.h"

#include <algorithm>
#include <iterator>

namespace di3::core {

namespace {

// The place in musicTypes of a name ending in a dot and the extension of a music type in use (letter case
// ignored), else -1.
int musicExtension(QStringView name) {
    // Reads the name backwards up to its last dot, filling ext from its right end, so that no
    // length has to be known beforehand. "Song.MP3" stops at length 3 with "mp3" in the last three
    // places.
    const qsizetype n = name.size();
    char ext[longestMusicExtension];
    qsizetype length = 0;
    for (;; ++length) {
        if (length == n)
            return -1;
        const char16_t c = name[n - 1 - length].unicode();
        if (c == u'.')
            break;
        // The dot is tested first, so an extension of exactly the longest length still passes; one
        // more character would be written before the start of ext.
        if (length == longestMusicExtension || c >= 0x80)
            return -1;
        ext[longestMusicExtension - 1 - length] = char(c >= u'A' && c <= u'Z' ? c | 0x20 : c);
    }
    const QLatin1StringView e(ext + longestMusicExtension - length, length);
    for (int i = 0; i < int(std::size(musicTypes)); ++i)
        if (musicTypes[i].extension == e && musicTypes[i].inUse())
            return i;
    return -1;
}

// The name without the dot and extension of its music type.
QStringView baseName(QStringView name, int extension) {
    return name.chopped(musicTypes[extension].extension.size() + 1);
}

// text case-folded into out (reusing its memory), as a comparison that ignores letter case folds it.
void fold(QStringView text, QString& out) {
    // Each branch writes as many units as it reads, two for a surrogate pair and one otherwise, so
    // the text's size is always enough room.
    out.resize(text.size());
    QChar* o = out.data();
    qsizetype k = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x80) {
            o[k++] = QChar(u >= u'A' && u <= u'Z' ? char16_t(u | 0x20) : u);
        } else if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            const char32_t c = QChar::toCaseFolded(QChar::surrogateToUcs4(u, text[++i].unicode()));
            o[k++] = QChar(QChar::highSurrogate(c));
            o[k++] = QChar(QChar::lowSurrogate(c));
        } else {
            o[k++] = QChar(QChar::toCaseFolded(u));
        }
    }
    out.truncate(k);
}

// Whether every reader of the program takes a line ending in this name as an entry: the editor's test, and
// the listing's, which the editor's implies today.
bool readersTake(QStringView name) {
    return isEditorEntry(name) && je_hudba(name);
}

QString folded(QStringView text) {
    QString out;
    fold(text, out);
    return out;
}

// How many folder names the two folders (drive paths, trailing backslashes ignored) share at their ends,
// letter case ignored; a drive ("E:") does not count.
int trailingMatch(QStringView a, QStringView b) {
    // Compares the last folder names pairwise and cuts them off until two differ.
    // "E:\old\rock\live" and "C:\music\rock\live\" share "live" and "rock", then "old" meets
    // "music": 2.
    int n = 0;
    while (a.endsWith(u'\\'))
        a.chop(1);
    while (b.endsWith(u'\\'))
        b.chop(1);
    while (!a.isEmpty() && !b.isEmpty()) {
        const qsizetype x = a.lastIndexOf(u'\\'), y = b.lastIndexOf(u'\\');
        const QStringView na = a.mid(x + 1), nb = b.mid(y + 1);
        if (na.isEmpty() || na.contains(u':') || na.compare(nb, Qt::CaseInsensitive) != 0)
            break;
        ++n;
        // Without a backslash left, that name was the first of its path, and there is no valid
        // position to cut at.
        if (x < 0 || y < 0)
            break;
        a.truncate(x);
        b.truncate(y);
    }
    return n;
}

} // namespace

Relinker::Relinker(const QStringList& paths) {
    // Entries keep the places of their paths, so an index into paths is valid for how, found,
    // candidates and choose. One that is not a music file keeps its place too, with no group.
    missing_.resize(size_t(paths.size()));
    QString key;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString& p = paths[i];
        Missing& m = missing_[size_t(i)];
        const qsizetype slash = p.lastIndexOf(u'\\');
        m.folder = slash < 0 ? QString() : p.left(slash);
        const QStringView name = QStringView(p).mid(slash + 1);
        m.extension = musicExtension(name);
        if (m.extension < 0)
            continue;
        // Entries whose names differ only in letter case or music extension share a group:
        // "Song.mp3" and "song.wav" both give "song".
        fold(baseName(name, m.extension), key);
        const auto it = groupOf_.constFind(key);
        if (it != groupOf_.cend()) {
            m.group = *it;
        } else {
            m.group = quint32(groupHead_.size());
            groupOf_.insert(key, m.group);
            // The low bits of the hash pick a word and a bit in it: 130 is bit 2 of word 2.
            // mayBeAsked must compute the same, or wanted names would be passed over.
            const size_t h = qHash(key) & ((size_t(1) << filterBits) - 1);
            filter_[h >> 6] |= quint64(1) << (h & 63);
            groupHead_.push_back(none);
        }
    }
}

void Relinker::addHit(const QString& folder, const QString& name, quint32 group, int extension, qint64& folderIndex) {
    // A folder is stored at its first hit only; the caller keeps the index for the folder's
    // further hits and resets it between folders.
    if (folderIndex < 0) {
        folderIndex = folders_.size();
        folders_.append(folder);
    }
    // The host's own bytes: a name that is not valid UTF-8 comes back as the same text.
    const QByteArray bytes = platform::hostBytes(name);
    const qsizetype most = bytes.size() + 2;
    // A record never crosses blocks, so its offset stays below 2^18 and fits under the block
    // number in one quint32.
    if (blocks_.empty() || blocks_.back().size() + most > (qsizetype(1) << blockBits)) {
        blocks_.emplace_back();
        blocks_.back().reserve(qsizetype(1) << blockBits);
    }
    QByteArray& block = blocks_.back();
    const auto offset = quint32(block.size());
    block.append(char(bytes.size() & 0xff));
    block.append(char(bytes.size() >> 8));
    block.append(bytes);
    // The new hit takes the old head as its next before it becomes the head itself; the other
    // order would link it to itself.
    hits_.push_back({quint32(folderIndex), groupHead_[group], quint32(blocks_.size() - 1) << blockBits | offset,
                     qint16(extension), readersTake(name)});
    groupHead_[group] = quint32(hits_.size() - 1);
}

QString Relinker::path(quint32 hit) const {
    const Hit& h = hits_[hit];
    // The length is stored low byte first: 300 is 0x2c, 0x01. The quint8 casts keep bytes from
    // 0x80 up from turning negative.
    const char* p = blocks_[h.name >> blockBits].constData() + (h.name & ((1u << blockBits) - 1));
    return folders_[h.folder] + platform::hostText(QByteArrayView(p + 2, qsizetype(quint8(p[0]) | quint8(p[1]) << 8)));
}

platform::FsError Relinker::walk(const platform::FileSystem& fs, QString folder, const RelinkControl& control) {
    if (!folder.endsWith(u'\\'))
        folder += u'\\';
    TimeSlice slice;
    QString key;
    platform::FsError startError;
    // The folder's place among the kept folders once a file in it is kept; the walk gives files folder by folder.
    qint64 folderIndex = -1;
    const bool left = walkFolders(
        fs, folder,
        [&](const QString& in, const platform::DirEntry& e) {
            ++files_;
            const int extension = musicExtension(e.name);
            if (extension < 0 || groupOf_.isEmpty())
                return;
            fold(baseName(e.name, extension), key);
            if (!mayBeAsked(key))
                return;
            const auto it = groupOf_.constFind(key);
            // A link whose file is gone is no candidate, nor a FIFO, a socket or a device.
            if (it != groupOf_.cend() && !e.special && (!e.symlink || fs.fileExists(in + e.name)))
                addHit(in, e.name, *it, extension, folderIndex);
        },
        [&](const QString&, const platform::FsError& error, bool isStart) {
            folderIndex = -1;
            // Only an error of the start folder ends the walk; one further down is passed over and
            // the walk goes on.
            if (isStart && !error.ok()) {
                startError = error;
                return false;
            }
            if (control.progress && slice.expired()) {
                control.progress(files_);
                slice.restart();
            }
            return !(control.stop && control.stop());
        });
    if (!startError.ok())
        return startError;
    stopped_ = left;
    return {};
}

void Relinker::rank(Missing& m, std::vector<quint32>&& hits, RelinkHow how) {
    std::vector<std::pair<int, quint32>> scored;
    scored.reserve(hits.size());
    // The score is negated so that an ascending sort puts the best match first. Matches of 1, 2
    // and 2 folders sort as -2, -2, -1, which makes tied 2 and the entry Ambiguous. hits must not
    // be empty, as scored[0] is read below.
    for (const quint32 h : hits)
        scored.emplace_back(-trailingMatch(m.folder, folders_[hits_[h].folder]), h);
    // The walk's order among equals: hits were chained newest first.
    std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    m.ranked.clear();
    for (const auto& [score, h] : scored)
        m.ranked.push_back(h);
    m.tied =
        quint32(std::count_if(scored.begin(), scored.end(), [&](const auto& s) { return s.first == scored[0].first; }));
    m.how = m.tied > 1 ? RelinkHow::Ambiguous : how;
}

// Records where an entry was found under its old folder, ignoring letter case. The winner must
// already be at the front of ranked.
void Relinker::place(const Missing& m) {
    QList<quint32>& folders = placed_[folded(m.folder)];
    const quint32 f = hits_[m.ranked.front()].folder;
    if (!folders.contains(f))
        folders.append(f);
}

bool Relinker::settleByFolder(Missing& m) {
    const auto it = placed_.constFind(folded(m.folder));
    if (it == placed_.cend())
        return false;
    // All of ranked is searched, not only the tied front, so a candidate with fewer matching
    // folders can win here.
    auto inPlaced = m.ranked.end();
    for (auto h = m.ranked.begin(); h != m.ranked.end(); ++h) {
        if (!it->contains(hits_[*h].folder))
            continue;
        if (inPlaced != m.ranked.end())
            return false; // two candidates there: still a tie
        inPlaced = h;
    }
    if (inPlaced == m.ranked.end())
        return false;
    // Brings the winner to the front and keeps the order of the rest: 7, 4, 9 with 9 chosen
    // becomes 9, 7, 4.
    std::rotate(m.ranked.begin(), inPlaced, inPlaced + 1);
    m.how = RelinkHow::Folder;
    m.tied = 1;
    return true;
}

void Relinker::decide(const std::vector<bool>& missing) {
    for (size_t i = 0; i < missing_.size(); ++i) {
        Missing& m = missing_[i];
        // A missing that is not empty needs a flag for each entry, since it is indexed without a
        // check.
        if (m.group == none || (!missing.empty() && !missing[i]))
            continue;
        std::vector<quint32> same, other, dropped;
        for (quint32 h = groupHead_[m.group]; h != none; h = hits_[h].next)
            (!hits_[h].taken ? dropped : hits_[h].extension == m.extension ? same : other).push_back(h);
        std::reverse(same.begin(), same.end());
        std::reverse(other.begin(), other.end());
        std::reverse(dropped.begin(), dropped.end());
        if (!same.empty()) {
            rank(m, std::move(same), RelinkHow::Name);
        } else if (!other.empty()) {
            rank(m, std::move(other), RelinkHow::Extension);
        } else if (!dropped.empty()) {
            rank(m, std::move(dropped), RelinkHow::Dropped);
            m.how = RelinkHow::Dropped; // not a tie either: none of them can be chosen
        }
    }
    // Every clear find is placed before any tie is looked at, so the result does not depend on the
    // order of the entries. Ties settled below add no folder, as their winner lies in one already
    // placed.
    for (const Missing& m : missing_)
        if (m.how == RelinkHow::Name || m.how == RelinkHow::Extension)
            place(m);
    for (Missing& m : missing_)
        if (m.how == RelinkHow::Ambiguous)
            settleByFolder(m);
}

QString Relinker::found(qsizetype i) const {
    const Missing& m = missing_[size_t(i)];
    return m.how == RelinkHow::Ambiguous || m.how == RelinkHow::Dropped || m.how == RelinkHow::None
               ? QString()
               : path(m.ranked.front());
}

QStringList Relinker::candidates(qsizetype i) const {
    const Missing& m = missing_[size_t(i)];
    // For a tie the list ends after the tied files, so its positions are exactly the values choose
    // accepts as c.
    const size_t count = m.how == RelinkHow::Ambiguous ? m.tied : m.ranked.size();
    QStringList out;
    out.reserve(qsizetype(count));
    for (size_t k = 0; k < count; ++k)
        out.append(path(m.ranked[k]));
    return out;
}

QList<qsizetype> Relinker::choose(qsizetype i, qsizetype c) {
    Missing& m = missing_[size_t(i)];
    if (m.how != RelinkHow::Ambiguous || c < 0 || c >= qsizetype(m.tied))
        return {};
    // place reads the front of ranked, so the choice has to be moved there first.
    std::rotate(m.ranked.begin(), m.ranked.begin() + c, m.ranked.begin() + c + 1);
    m.how = RelinkHow::Chosen;
    m.tied = 1;
    place(m);
    const QString old = folded(m.folder);
    QList<qsizetype> settled;
    // The chosen folder was recorded under this old folder alone, so only ties that share it can
    // have changed. Entry i is Chosen by now and does not appear in the result.
    for (size_t k = 0; k < missing_.size(); ++k)
        if (missing_[k].how == RelinkHow::Ambiguous && folded(missing_[k].folder) == old && settleByFolder(missing_[k]))
            settled.append(qsizetype(k));
    return settled;
}

} // namespace di3::core
