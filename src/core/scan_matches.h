#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

namespace di3::core {

// The matches of a folder scan in the walk's order. A scan of a large tree finds a million of them, so each
// path is held once, as its folder (shared by the folder's matches) and its name, instead of as a string of
// its own. Names repeat from folder to folder ("Track01.mp3"): each distinct one is kept once, as the host's
// bytes in blocks that never move, and numbered, so that work per name is done once per distinct name.
class ScanMatches {
public:
    qsizetype size() const { return qsizetype(entries_.size()); }
    bool isEmpty() const { return entries_.empty(); }

    QString path(qsizetype i) const { return folder(i) + fileName(i); }
    QStringView folder(qsizetype i) const { return folders_[entries_[size_t(i)].folder]; } // ends with "\"
    QString fileName(qsizetype i) const;
    QByteArrayView fileNameBytes(qsizetype i) const { return nameBytes(nameOf(i)); } // as the host spells it
    QStringList paths() const;

    // The distinct names, numbered from 0 in the order they were first found.
    qsizetype nameCount() const { return qsizetype(names_.size()); }
    quint32 nameOf(qsizetype i) const { return entries_[size_t(i)].name; }
    QByteArrayView nameBytes(quint32 name) const { // inline: a sort of the names asks for a million
        const quint32 at = names_[name];
        const char* p = blocks_[at >> blockBits].constData() + (at & ((1u << blockBits) - 1));
        return {p + 2, qsizetype(quint8(p[0]) | quint8(p[1]) << 8)};
    }

    // Adds the file `name` of `folder` (a path ending with a backslash) as the walk's file number `file`.
    void add(const QString& folder, QStringView name, qsizetype file);
    // Keeps the matches among the walk's first `count` files.
    void keepFirstFiles(qsizetype count);
    // Lets the table that finds a name again go (8 bytes and more per distinct name) once no more are added;
    // a later add() makes it anew.
    void doneAdding() { std::vector<quint32>().swap(slots_); }

private:
    struct Entry {
        quint32 folder;
        quint32 name;
        quint32 file;
    };
    static constexpr int blockBits = 18;

    quint32 addName(QByteArrayView bytes);

    QStringList folders_;
    std::deque<Entry> entries_;
    std::vector<QByteArray> blocks_;
    std::vector<quint32> names_; // block << blockBits | offset of a 2-byte length, then the bytes
    std::vector<quint32> slots_; // open addressing over the names: a name's number + 1 and hash bits, 0 when free
};

} // namespace di3::core
