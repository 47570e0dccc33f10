// On a share, operations that resolve a playlist's entries one by one fetch them ahead in batches; what they
// answer stays what they answer on a local disk.
#include "core/editor_duplicates.h"
#include "core/editor_items.h"
#include "core/editor_save.h"

#include "support/slowlookupfs.h"
#include "support/tempdrives.h"

#include <gtest/gtest.h>

#include <QFile>

#include <climits>

using namespace Qt::StringLiterals;
using namespace di3::core;

namespace {

struct Outcome {
    QStringList duplicates;
    QByteArray saved;
    std::vector<qsizetype> batches;
};

// 2,500 items in ten folders, in other letters than on the disk, every other file missing, every fifth
// naming an earlier one's file again, and one too long to be a path; saved and searched for duplicates.
Outcome outcome(bool share) {
    TempDrives t({"lists/", "out/"});
    QStringList keys;
    for (int i = 0; i < 2500; ++i) {
        const int track = i % 5 == 4 ? i - 4 : i;
        const QString path = u"E:\\Music\\Album %1\\Track %2.mp3"_s.arg(track % 10).arg(track);
        if (track % 2 == 0 && i == track)
            t.file(path);
        keys.append(itemKey(i + 1, i == 1000 ? QString(PATH_MAX, u'x') : path.toUpper()));
    }
    SlowLookupFileSystem fs(t.fs(), share);
    Outcome out;
    out.duplicates = duplicateKeys(fs, keys, u"E:\\lists\\"_s);
    const EditorSave saved = savePlaylist(fs, keys, u"E:\\lists\\"_s, u"E:\\out\\saved.m3u"_s, false, "UTF-8");
    EXPECT_TRUE(saved.error.ok());
    QFile f(t.host(u"E:\\out\\saved.m3u"_s));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    out.saved = f.readAll();
    out.batches = fs.batches();
    return out;
}

} // namespace

TEST(EntriesAhead, OnAShareEntriesAreFetchedInBatchesAndAnsweredAsOnALocalDisk) {
    const Outcome local = outcome(false);
    const Outcome share = outcome(true);
    EXPECT_EQ(local.batches, std::vector<qsizetype>{});
    // Two operations, each in batches of 1,024 items; the long item is not fetched.
    EXPECT_EQ(share.batches, (std::vector<qsizetype>{1023, 1024, 452, 1023, 1024, 452}));
    EXPECT_EQ(share.duplicates, local.duplicates);
    EXPECT_EQ(share.duplicates.size(), 249);
    EXPECT_EQ(share.saved, local.saved);
    EXPECT_EQ(share.saved.count(QByteArrayLiteral("\r\n")), 1249);
}
