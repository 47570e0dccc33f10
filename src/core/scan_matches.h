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
// path is held once, as its folder (shared by the folder's matches) and its name in UTF-8, in blocks that
// never move, instead of as a string of its own.
class ScanMatches {
public:
    qsizetype size() const { return qsizetype(entries_.size()); }
    bool isEmpty() const { return entries_.empty(); }

    QString path(qsizetype i) const { return folder(i) + fileName(i); }
    QStringView folder(qsizetype i) const { return folders_[entries_[size_t(i)].folder]; } // ends with "\"
    QString fileName(qsizetype i) const;
    QByteArrayView fileNameBytes(qsizetype i) const; // as the host spells it
    QStringList paths() const;

    // Adds the file `name` of `folder` (a path ending with a backslash) as the walk's file number `file`.
    void add(const QString& folder, QStringView name, qsizetype file);
    // Keeps the matches among the walk's first `count` files.
    void keepFirstFiles(qsizetype count);

private:
    struct Entry {
        quint32 folder;
        quint32 name; // block << blockBits | offset of a 2-byte length, then the UTF-8 bytes
        quint32 file;
    };
    static constexpr int blockBits = 18;

    QStringList folders_;
    std::deque<Entry> entries_;
    std::vector<QByteArray> blocks_;
};

} // namespace di3::core
