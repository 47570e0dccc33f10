#include "core/editor_duplicates.h"
#include "core/editor_items.h"
#include "core/editor_save.h"

#include "support/countingfs.h"
#include "support/tempdrives.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace di3::core;

namespace {

constexpr int folders = 8;

// The system calls and queries of one operation over `entries` items as a playlist made on Windows holds
// them: absolute, in other letter case than on the disk, every other file missing, in a few folders, every
// fourth item naming an earlier one's file again.
CountingFileSystem::Counts countsOf(int entries,
                                    const std::function<void(di3::platform::FileSystem&, const QStringList&)>& run) {
    TempDrives t({"lists/"});
    QStringList keys;
    for (int i = 0; i < entries; ++i) {
        const int track = i % 4 == 3 ? i - 3 : i;
        const QString folder = u"Artist %1\\Album"_s.arg(track % folders);
        const QString name = u"Track %1.mp3"_s.arg(track);
        if (track % 2 == 0 && i == track)
            t.file(u"E:\\Music\\"_s + folder + u'\\' + name);
        keys.append(itemKey(i + 1, (u"E:\\MUSIC\\"_s + folder + u'\\' + name).toUpper()));
    }
    CountingFileSystem fs(t.fs());
    run(fs, keys);
    return fs.counts;
}

struct Operation {
    const char* name;
    std::function<void(di3::platform::FileSystem&, const QStringList&)> run;
};

void PrintTo(const Operation& o, std::ostream* os) {
    *os << o.name;
}

class SaveGrowthTest : public ::testing::TestWithParam<Operation> {};

// The save, its relative links and the duplicate removal each resolve their items through one look-up
// context: the folders are listed once whatever the number of items, and the stats grow with it linearly.
TEST_P(SaveGrowthTest, OneLookUpAndLinearSystemCalls) {
    const CountingFileSystem::Counts small = countsOf(200, GetParam().run);
    const CountingFileSystem::Counts large = countsOf(800, GetParam().run);
    EXPECT_EQ(small.lookups, 1);
    EXPECT_EQ(large.lookups, 1);
    EXPECT_EQ(large.lookupQueries, 4 * small.lookupQueries);
    EXPECT_EQ(large.listings, small.listings);
    EXPECT_LE(large.listings, 2 * folders + 2);
    EXPECT_LE(large.stats, 4 * small.stats);
    EXPECT_LE(large.stats, 2 * 800);
    EXPECT_EQ(large.direct, small.direct);
}

INSTANTIATE_TEST_SUITE_P(Operations, SaveGrowthTest,
                         ::testing::Values(Operation{"Save",
                                                     [](di3::platform::FileSystem& fs, const QStringList& keys) {
                                                         const EditorSave s =
                                                             savePlaylist(fs, keys, u"E:\\lists\\"_s,
                                                                             u"E:\\lists\\out.m3u"_s, false, "UTF-8");
                                                         EXPECT_TRUE(s.error.ok());
                                                         EXPECT_EQ(s.written, keys.size() * 3 / 4);
                                                     }},
                                           Operation{"RelativePlsSave",
                                                     [](di3::platform::FileSystem& fs, const QStringList& keys) {
                                                         EXPECT_TRUE(savePlaylist(fs, keys, u"E:\\lists\\"_s,
                                                                                     u"E:\\lists\\out.pls"_s, true,
                                                                                     "UTF-8")
                                                                         .error.ok());
                                                     }},
                                           Operation{"Duplicates",
                                                     [](di3::platform::FileSystem& fs, const QStringList& keys) {
                                                         EXPECT_EQ(duplicateKeys(fs, keys, u"E:\\lists\\"_s).size(),
                                                                   keys.size() / 4);
                                                     }}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
