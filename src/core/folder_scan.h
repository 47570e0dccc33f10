#pragma once

#include "core/name_ranker.h"
#include "core/scan_matches.h"
#include "core/time_slice.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace di3::platform {
class FileSystem;
}

namespace di3::core {

// What a long scan shares with its window: the stop flag `prerusit`, set by the stop button from inside
// the yield, and the yield that lets pending window events run. The flag is looked at after every item;
// the yield runs by time slice.
struct ScanControl {
    bool prerusit = false;
    std::function<void()> yield;
    qint64 sliceMs = TimeSlice::defaultSliceMs; // 0 yields after every item
    qsizetype tooLong = 0; // folders of the last walk not entered: their paths are over the host's limit
};

// One step of the walk: lists the first folder of the queue (it ends with a backslash), appending its files
// to files and its subfolders (with a backslash) to the queue. Linked folders and pseudo file systems are
// not entered; a folder that cannot be listed adds nothing (counted in tooLong, when given, if its path is
// too long for the host).
void citaj_adresar(const platform::FileSystem& fs, QStringList& queue, QStringList& files,
                   qsizetype* tooLong = nullptr);

// The counts text of the search window: the files count, " - prerušené" when the walk was stopped, and,
// when there were files, ", z toho hudobné: " with the matches count; counts in the "### ### ###" picture.
QString countText(qsizetype files, bool walkStopped);
QString countText(qsizetype files, bool walkStopped, qsizetype matches);

// One item of the results list.
struct ScanItem {
    QString key;  // the full path
    QString text; // the file name
    QString icon; // icon key of the extension
};
ScanItem scanItem(const QString& path);

// Sorts items by text ignoring letter case, ascending or descending; equal names keep their order.
void sortResults(QList<ScanItem>& items, bool descending);
// The same order for a scan's matches (by file name), as indices into them, without building the items.
std::vector<qsizetype> resultOrder(const ScanMatches& matches, bool descending);

// The places of a scan's distinct names in that order (see NameRanker), at once.
NameRanks rankNames(const ScanMatches& matches, bool shown);
// The first `count` matches in the order of their names' ranks, equal ranks in the walk's order: a counting
// sort, linear in count and the ranks.
std::vector<qint32> rankedOrder(const ScanMatches& matches, qsizetype count, const NameRanks& ranks, bool descending);

// Walk and filter as the search window runs them, with the count text; phase is told before the walk (1)
// and before the filter (2). The walk is breadth-first below folder (a backslash is appended to it when
// missing): the start folder's files, then those of its subfolders level by level. It sets `prerusit` to
// false first and stops after the current folder when it becomes true (the start folder is always read
// whole); it counts control.tooLong. The matches are the paths ending in ".mp3", ".wav", ".wma", ".m3u",
// ".pls", ".asx", ".m3u8" or ".xspf" (case-sensitive), in the walk's order. Only the matches are kept, and
// the count of all files: the filter's test is made as the walk finds each file, and the filter phase then
// goes over the files with its yield and stop check, so that a stop keeps the matches among the files gone
// over.
struct ScanOutcome {
    qsizetype fileCount = 0;
    ScanMatches matches;
    bool walkStopped = false;
    QString count; // the text of `lblpočet`
};
// A ranker given takes the distinct names as the walk finds them; the caller finishes it.
ScanOutcome scanFolder(const platform::FileSystem& fs, QString folder, ScanControl& control,
                       const std::function<void(int phase)>& phase = {}, NameRanker* ranker = nullptr);

} // namespace di3::core
