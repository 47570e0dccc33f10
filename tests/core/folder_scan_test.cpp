#include "core/folder_scan.h"
#include "core/media.h"
#include "platform/hostpaths.h"

#include "support/tempdrives.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace Qt::StringLiterals;
using namespace di3::core;

TEST(FolderScan, WalkIsBreadthFirst) {
    TempDrives t({"E:top/a.mp3", "E:top/x/b.mp3", "E:top/x/deep/c.mp3", "E:top/y/d.txt", "E:top/.hidden/e.mp3",
                  "E:top/.f.wav"},
                 "E");
    ScanControl control;
    control.prerusit = true; // the walk resets the flag first
    const ScanOutcome out = scanFolder(t.fs(), u"E:\\top"_s, control); // the folder gets its backslash
    EXPECT_FALSE(out.walkStopped);
    EXPECT_EQ(out.fileCount, 6);
    const QStringList files = out.matches.paths(); // the music among them, in the walk's order
    ASSERT_EQ(files.size(), 5);
    // Level by level: the start folder's files first, the deepest last.
    const QStringList first = files.mid(0, 2);
    EXPECT_TRUE(first.contains(u"E:\\top\\a.mp3"_s));
    EXPECT_TRUE(first.contains(u"E:\\top\\.f.wav"_s));
    EXPECT_EQ(files.last(), u"E:\\top\\x\\deep\\c.mp3"_s);
    EXPECT_TRUE(files.contains(u"E:\\top\\.hidden\\e.mp3"_s)); // hidden files and folders are found
}

TEST(FolderScan, StopFlagEndsTheWalkAfterTheCurrentFolder) {
    TempDrives t({"E:top/a.mp3"}, "E");
    for (int i = 0; i < 30; ++i)
        t.file(u"E:\\top\\f"_s + QString::number(i) + u"\\x.mp3"_s);
    ScanControl control;
    int yields = 0;
    control.yield = [&] {
        ++yields;
        control.prerusit = true; // as the stop button would, from inside the yield
    };
    control.sliceMs = 0;
    // The start folder is read without a stop check; the flag then stops the walk after the next folder.
    // The scan marks the files count and still filters what the walk found (the filter's yield stops it
    // after its first item, the start folder's file).
    const ScanOutcome out = scanFolder(t.fs(), u"E:\\top\\"_s, control);
    EXPECT_EQ(yields, 2); // one in the walk, one in the filter
    EXPECT_TRUE(out.walkStopped);
    EXPECT_EQ(out.fileCount, 2);
    EXPECT_EQ(out.matches.paths(), QStringList{u"E:\\top\\a.mp3"_s});
    EXPECT_EQ(out.count, u"  2 - prerušené, z toho hudobné:   1"_s);
    EXPECT_FALSE(control.prerusit);
}

TEST(FolderScan, FilterAndCounts) {
    TempDrives t({"E:top/a.mp3", "E:top/SONG.MP3", "E:top/Mix.M3U", "E:top/list.txt", "E:top/b.wma", "E:top/c.pls",
                  "E:top/d.asx", "E:top/e.wav", "E:top/f.m3u", "E:top/g.ogg"},
                 "E");
    ScanControl control;
    const ScanOutcome out = scanFolder(t.fs(), u"E:\\top"_s, control);
    EXPECT_EQ(out.fileCount, 10);
    QStringList found = out.matches.paths();
    found.sort();
    EXPECT_EQ(found, (QStringList{u"E:\\top\\a.mp3"_s, u"E:\\top\\b.wma"_s, u"E:\\top\\c.pls"_s, u"E:\\top\\d.asx"_s,
                                  u"E:\\top\\e.wav"_s, u"E:\\top\\f.m3u"_s}));
    EXPECT_EQ(out.count, u"  10, z toho hudobné:   6"_s);
}

TEST(FolderScan, EmptyTree) {
    TempDrives t({"E:top/sub/"}, "E");
    ScanControl control;
    const ScanOutcome out = scanFolder(t.fs(), u"E:\\top\\"_s, control);
    EXPECT_EQ(out.fileCount, 0);
    EXPECT_EQ(out.count, u"  "_s);
    // A folder that does not exist is skipped silently as well.
    EXPECT_EQ(scanFolder(t.fs(), u"E:\\none\\"_s, control).count, u"  "_s);
}

TEST(FolderScan, StopDuringFilterKeepsMatchesSoFar) {
    TempDrives t({"E:top/"}, "E");
    for (int i = 0; i < 1000; ++i)
        t.file(u"E:\\top\\f"_s + QString::number(i) + u".mp3"_s);
    ScanControl control;
    int seen = 0;
    control.yield = [&] { control.prerusit = ++seen >= 3; };
    control.sliceMs = 0;
    const ScanOutcome out = scanFolder(t.fs(), u"E:\\top\\"_s, control); // one folder: the walk never yields
    EXPECT_FALSE(out.walkStopped);
    EXPECT_EQ(out.fileCount, 1000);
    EXPECT_EQ(out.matches.size(), 3); // the flag is looked at after every item
}

TEST(FolderScan, ItemsAndSort) {
    inicializacia();
    const ScanItem item = scanItem(u"E:\\Rock\\Song.mp3"_s);
    EXPECT_EQ(item.key, u"E:\\Rock\\Song.mp3"_s);
    EXPECT_EQ(item.text, u"Song.mp3"_s);
    EXPECT_EQ(item.icon, u"winamp1"_s);
    QList<ScanItem> items{scanItem(u"E:\\b\\beta.mp3"_s), scanItem(u"E:\\a\\Alfa.wav"_s),
                          scanItem(u"E:\\c\\alfa.mp3"_s), scanItem(u"E:\\gama.pls"_s),
                          scanItem(u"E:\\x\\Beta.mp3"_s)};
    const auto keysOf = [](const QList<ScanItem>& list) {
        QStringList keys;
        for (const ScanItem& i : list)
            keys.append(i.key);
        return keys;
    };
    sortResults(items, false); // by name ignoring case; equal names keep their order
    EXPECT_EQ(keysOf(items), (QStringList{u"E:\\c\\alfa.mp3"_s, u"E:\\a\\Alfa.wav"_s, u"E:\\b\\beta.mp3"_s,
                                          u"E:\\x\\Beta.mp3"_s, u"E:\\gama.pls"_s}));
    sortResults(items, true);
    EXPECT_EQ(keysOf(items), (QStringList{u"E:\\gama.pls"_s, u"E:\\b\\beta.mp3"_s, u"E:\\x\\Beta.mp3"_s,
                                          u"E:\\a\\Alfa.wav"_s, u"E:\\c\\alfa.mp3"_s}));
}

// Each distinct name is kept once; the order by name ranks is the one sortResults gives the items, in both
// directions and for the first matches only, equal names (whatever their letter case) in the walk's order.
TEST(FolderScan, MatchesRankTheirDistinctNamesAsTheItemsSort) {
    inicializacia();
    const QStringList paths{u"E:\\b\\beta.mp3"_s, u"E:\\a\\Alfa.wav"_s, u"E:\\c\\alfa.mp3"_s,   u"E:\\gama.pls"_s,
                            u"E:\\x\\Beta.mp3"_s, u"E:\\y\\beta.mp3"_s, u"E:\\y\\Ďaleko.mp3"_s, u"E:\\z\\alfa.wav"_s,
                            u"E:\\z\\Zulu.mp3"_s, u"E:\\z\\_x.mp3"_s,   u"E:\\z\\zulu.wav"_s,   u"E:\\z\\A.mp3"_s};
    ScanMatches m;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const qsizetype cut = paths[i].lastIndexOf(u'\\') + 1;
        m.add(paths[i].left(cut), QStringView(paths[i]).mid(cut), i);
    }
    EXPECT_EQ(m.nameCount(), 11); // beta.mp3 is found twice; the names in other letters are others
    EXPECT_EQ(m.nameOf(0), m.nameOf(5));
    EXPECT_NE(m.nameOf(0), m.nameOf(4));
    EXPECT_EQ(m.paths(), paths);
    {
        // Once the table that finds names again has gone, an added name still finds its number.
        ScanMatches again = m;
        again.doneAdding();
        again.add(u"E:\\q\\"_s, u"beta.mp3", 12);
        again.add(u"E:\\q\\"_s, u"nové.mp3", 13);
        EXPECT_EQ(again.nameOf(12), m.nameOf(0));
        EXPECT_EQ(again.nameCount(), 12);
        for (quint32 n = 0; n < 11; ++n)
            EXPECT_EQ(again.nameBytes(n), m.nameBytes(n));
    }
    const NameRanks ranks = rankNames(m, true);
    for (const bool descending : {false, true})
        for (const qsizetype count : {qsizetype(12), qsizetype(8), qsizetype(5), qsizetype(1), qsizetype(0)}) {
            QList<ScanItem> items;
            for (qsizetype i = 0; i < count; ++i)
                items.append(scanItem(paths[i]));
            sortResults(items, descending);
            QStringList expected, got;
            for (const ScanItem& i : items)
                expected.append(i.key);
            for (const qint32 i : rankedOrder(m, count, ranks, descending))
                got.append(m.path(i));
            EXPECT_EQ(got, expected) << descending << " " << count;
        }
}

// Ranking the names in batches while they are found gives the ranks of one sort of them all, for names that
// differ only in letter case (A and Z beside the signs next to them in the code, at the ends of an eight-byte
// word too), in diacritics (also past the first eight and sixteen units), in digits or in their length around
// eight bytes, undecodable host bytes (shown as U+FFFD, so equal to that character when shown), names beyond
// the BMP and names found in several folders.
TEST(FolderScan, NamesRankedInBatchesRankAsOneSortOfThem) {
    const QString undecodable = u"caf"_s + QChar(char16_t(0xDC00 + 0xE9)) + u".mp3"_s; // the byte 0xE9 alone
    const QStringList tricky{u"Alfa.mp3"_s,      u"alfa.mp3"_s,     u"ALFA.MP3"_s,     u"[alfa].mp3"_s,
                             u"_alfa.mp3"_s,     u"~alfa.mp3"_s,    u"Ďaleko.mp3"_s,   u"ďaleko.mp3"_s,
                             u"Daleko.mp3"_s,    u"Šum.mp3"_s,      u"šum.mp3"_s,      u"Straße.mp3"_s,
                             u"STRASSE.mp3"_s,   u"Ωmega.mp3"_s,    u"ωmega.mp3"_s,    u"🎵.mp3"_s,
                             u"track1.mp3"_s,    u"track10.mp3"_s,  u"Track2.mp3"_s,   u"track01.mp3"_s,
                             u"abcdefgh.mp3"_s,  u"abcdefg.mp3"_s,  u"ABCDEFGH.mp3"_s, u"abcdefghi.mp3"_s,
                             u"abcdefgh"_s,      u"abcdefghabcdefgh.mp3"_s,               undecodable,
                             u"caf\uFFFD.mp3"_s, u"café.mp3"_s,     u"CAFÉ.mp3"_s,     u"a"_s,
                             u"A"_s,             u"b"_s,            u"Z"_s,            u"z"_s,
                             u"Zeta.mp3"_s,      u"zeta.mp3"_s,     u"@alfa.mp3"_s,    u"`alfa.mp3"_s,
                             u"{alfa.mp3"_s,     u"abcdefgZ.mp3"_s, u"abcdefgz.mp3"_s, u"abcdefghZ.mp3"_s,
                             u"abcdefghz"_s,     u"ZZZZZZZZ"_s,     u"zzzzzzzz"_s,     u"AZaz"_s,
                             u"abcdefghijklmnopÉ.mp3"_s,             u"ABCDEFGHIJKLMNOPe.mp3"_s,
                             u"abcdefghijklmnop"_s,                  u"abcdefghijklmnoÉ.mp3"_s};
    QStringList names = tricky;
    std::mt19937 random(7);
    for (int i = 0; i < 3000; ++i) // more of them, in no order, many found again in other folders
        names.append(tricky[qsizetype(random() % tricky.size())].left(qsizetype(random() % 6) + 1) +
                     QString::number(random() % 400) + tricky[qsizetype(random() % tricky.size())]);
    ScanMatches m;
    for (qsizetype i = 0; i < names.size(); ++i)
        m.add(u"E:\\"_s + QString::number(i % 13) + u'\\', names[i], i);
    ASSERT_LT(m.nameCount(), names.size());
    for (const bool shown : {true, false}) {
        // The ranks by the folded texts: how many distinct texts come before a name's.
        std::vector<QString> texts;
        for (quint32 n = 0; n < quint32(m.nameCount()); ++n) {
            const QString text = di3::platform::hostText(m.nameBytes(n));
            texts.push_back(caseFolded(shown ? di3::platform::displayText(text) : text));
        }
        std::vector<QString> distinct = texts;
        std::sort(distinct.begin(), distinct.end(), [](const QString& a, const QString& b) { return a < b; });
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
        std::vector<quint32> expected;
        for (const QString& t : texts)
            expected.push_back(quint32(std::lower_bound(distinct.begin(), distinct.end(), t) - distinct.begin()));
        const NameRanks once = rankNames(m, shown);
        EXPECT_EQ(once.rank, expected) << shown;
        EXPECT_EQ(once.count, quint32(distinct.size()));
        for (const qsizetype batch : {1, 2, 7, 64, 1000}) {
            NameRanker ranker(shown, batch);
            ScanMatches fed;
            for (qsizetype i = 0; i < names.size(); ++i) { // as a scan adds them
                fed.add(u"E:\\"_s + QString::number(i % 13) + u'\\', names[i], i);
                ranker.take(fed);
            }
            const NameRanks ranks = ranker.finish(fed);
            EXPECT_EQ(ranks.rank, expected) << shown << " " << batch;
            EXPECT_EQ(ranks.count, once.count);
        }
    }
    EXPECT_EQ(rankNames(ScanMatches(), true).count, 0u);
}

TEST(FolderScan, TimeSliceExpiresOnceItsBudgetIsSpent) {
    EXPECT_TRUE(TimeSlice(0).expired()); // 0: after every item
    QElapsedTimer clock;
    clock.start();
    TimeSlice slice(10);
    while (!slice.expired())
        ;
    EXPECT_GE(clock.elapsed(), 10);
    clock.restart();
    slice.restart();
    EXPECT_FALSE(slice.expired() && clock.elapsed() < 10) << "restart begins a whole new slice";
    while (!slice.expired())
        ;
    EXPECT_GE(clock.elapsed(), 10);
}

TEST(FolderScan, MatchesHoldEveryPathOnce) {
    ScanMatches m;
    const QString a = u"E:\\a\\"_s;
    const QString b = u"E:\\žltý\\"_s;
    // Enough names to fill more than one block of names.
    for (int i = 0; i < 40000; ++i)
        m.add(i < 20000 ? a : b, QString(u"skladba č. "_s + QString::number(i) + u".mp3"_s), 2 * i);
    ASSERT_EQ(m.size(), 40000);
    for (const int i : {0, 19999, 20000, 23456, 39999}) {
        EXPECT_EQ(m.path(i), QString((i < 20000 ? a : b) + u"skladba č. "_s + QString::number(i) + u".mp3"_s));
        EXPECT_EQ(m.folder(i), i < 20000 ? a : b);
    }
    m.keepFirstFiles(7); // files 0, 2, 4 and 6 were matches
    EXPECT_EQ(m.paths(), (QStringList{a + u"skladba č. 0.mp3"_s, a + u"skladba č. 1.mp3"_s,
                                      a + u"skladba č. 2.mp3"_s, a + u"skladba č. 3.mp3"_s}));
}
