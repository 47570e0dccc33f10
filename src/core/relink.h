#pragma once

#include "platform/fserror.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace di3::platform {
class FileSystem;
}

namespace di3::core {

// How a missing file was found again.
enum class RelinkHow {
    Name,      // a music file of the same name, letter case ignored (the best of several by trailing folders)
    Extension, // no file of the name: the same name with another music extension
    Folder,    // a tie settled by the folder where another item of the same old folder was found
    Chosen,    // a tie settled by the caller's choice
    Ambiguous, // a tie left: the candidates are as good as one another
    Dropped,   // found only under names the program's readers drop (such as "A.MP3"): reported, never taken
    None,      // nothing found, or the entry is not a music file
};

struct RelinkControl {
    std::function<bool()> stop;                 // asked after every folder: true ends the walk there
    std::function<void(qint64 files)> progress; // the files walked so far, told by time slice
};

// Finds moved music files: the entries' paths are given first, then one walk of a folder tree indexes the
// music files whose names (without their extension, letter case ignored) one of them asks for, and each
// missing entry is settled by these rules, in which a candidate is always a file whose name the program's
// readers take as an entry (the music extension in lower case), so that what is written reads back:
// 1. the files of the same name are the candidates; of several, the one whose folders match the old path's
//    folders over the most trailing components wins;
// 2. when there is none, the files of the same name with another music extension in use (mp3, wav, wma) are;
// 3. a tie left by these rules is settled by the folders where other entries of the same old folder were
//    found, when exactly one candidate lies in one of them;
// 4. any other tie is left to the caller (choose), never guessed;
// 5. a file of the name found only under names the readers drop makes the entry Dropped, those files
//    its candidates.
// Only names asked for are kept, each as its folder (shared) and its bytes, so memory follows the matches,
// not the tree. The walk never enters linked folders or pseudo file systems and goes past folders it cannot
// read.
class Relinker {
public:
    // The entries' absolute paths (drive paths, as their entries resolve).
    explicit Relinker(const QStringList& paths);

    // Walks the tree below folder once. A folder that cannot be listed itself gives its error.
    platform::FsError walk(const platform::FileSystem& fs, QString folder, const RelinkControl& control = {});
    // Settles the missing entries (all when missing is empty; else those whose flag is set), once after the
    // walk; the others stay None and take no part in rule 3. The walk need not know which are missing, so
    // that a caller can find out while it runs.
    void decide(const std::vector<bool>& missing = {});
    bool walkStopped() const { return stopped_; }
    qint64 filesWalked() const { return files_; }

    qsizetype size() const { return qsizetype(missing_.size()); }
    RelinkHow how(qsizetype i) const { return missing_[size_t(i)].how; }
    // The new path ("" unless how is Name, Extension, Folder or Chosen).
    QString found(qsizetype i) const;
    // For a tie the tied files, else the files the deciding rule weighed, the found one first.
    QStringList candidates(qsizetype i) const;
    // Settles the tie of entry i with its candidate c; then the other ties of the same old folder that the
    // chosen folder settles (rule 3). Returns those others.
    QList<qsizetype> choose(qsizetype i, qsizetype c);

private:
    static constexpr quint32 none = 0xffffffffu;
    struct Missing {
        QString folder;       // the old folder, without its last backslash
        quint32 group = none; // the name's group; none when it is not a music file's
        int extension = -1;
        RelinkHow how = RelinkHow::None;
        std::vector<quint32> ranked; // candidates, best first
        quint32 tied = 0;            // of ranked, the first `tied` are a tie when how is Ambiguous
    };
    struct Hit {
        quint32 folder;
        quint32 next; // the next hit of the same group
        quint32 name; // block << blockBits | offset of a 2-byte length, then the name's host bytes
        qint16 extension;
        bool taken; // the readers take the name as an entry
    };
    static constexpr int blockBits = 18;

    void addHit(const QString& folder, const QString& name, quint32 group, int extension, qint64& folderIndex);
    QString path(quint32 hit) const;
    void rank(Missing& m, std::vector<quint32>&& hits, RelinkHow how);
    void place(const Missing& m);
    bool settleByFolder(Missing& m);

    std::vector<Missing> missing_;
    QHash<QString, quint32> groupOf_; // folded name without extension -> group
    // A bit per hash of the names asked for: most files of a tree are no candidates, and their test stops
    // here rather than in the table's comparisons.
    static constexpr int filterBits = 20;
    std::vector<quint64> filter_ = std::vector<quint64>(size_t(1) << (filterBits - 6));
    bool mayBeAsked(const QString& key) const {
        const size_t h = qHash(key) & ((size_t(1) << filterBits) - 1);
        return filter_[h >> 6] >> (h & 63) & 1;
    }
    std::vector<quint32> groupHead_;
    std::vector<Hit> hits_;
    QStringList folders_;
    std::vector<QByteArray> blocks_;
    QHash<QString, QList<quint32>> placed_; // folded old folder -> folders where its entries were found
    qint64 files_ = 0;
    bool stopped_ = false;
};

} // namespace di3::core
