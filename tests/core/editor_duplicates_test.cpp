#include "core/editor_duplicates.h"
#include "core/editor_items.h"

#include "support/stoppingfs.h"
#include "support/tempdrives.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace di3::core;

namespace {

struct Case {
    const char* name;
    QStringList entries;  // entry texts of items 1, 2, 3 ...
    QList<int> collected; // item numbers, in the order they are collected
};

class EditorDuplicatesTest : public ::testing::TestWithParam<Case> {};

TEST_P(EditorDuplicatesTest, CollectsTheLaterItemsOfEachFile) {
    TempDrives t({"C:lists/a.mp3", "C:lists/b.mp3", "C:lists/c.mp3", "C:lists/Song.mp3"}, "C");
    QStringList keys;
    for (const QString& e : GetParam().entries)
        keys.append(itemKey(int(keys.size()) + 1, e));
    QStringList expected;
    for (int n : GetParam().collected)
        expected.append(keys[n - 1]);
    EXPECT_EQ(duplicateKeys(t.fs(), keys, u"C:\\lists\\"_s), expected);
}

const QString a = u"a.mp3"_s, b = u"b.mp3"_s, c = u"c.mp3"_s;

INSTANTIATE_TEST_SUITE_P(
    Cases, EditorDuplicatesTest,
    ::testing::Values(Case{"OneOfEach", {a, b, c}, {}}, Case{"Empty", {}, {}},
                      Case{"BackAndForth", {a, b, c, b, a}, {5, 4}}, Case{"ThreeTheSame", {a, a, a}, {2, 3}},
                      Case{"GroupsInOrderOfTheirFirstItem", {a, b, b, a}, {4, 3}},
                      Case{"RelativeAndAbsoluteSpelling", {a, u"C:\\lists\\a.mp3"_s, u"\\lists\\a.mp3"_s}, {2, 3}},
                      Case{"InvalidLinkTwiceIsNoDuplicate", {u"gone.mp3"_s, u"gone.mp3"_s}, {}},
                      Case{"LetterCaseDiffers", {u"Song.mp3"_s, u"song.mp3"_s}, {}},
                      Case{"PlsPrefixIsResolved", {a, u"File1=a.mp3"_s}, {2}}),
    [](const auto& info) { return std::string(info.param.name); });

// A stop requested before the scan or while its items are looked up (at the third one) collects nothing.
TEST(EditorDuplicates, AStoppedScanCollectsNothing) {
    TempDrives t({"C:lists/a.mp3", "C:lists/sub/b.mp3"}, "C");
    const QStringList keys{itemKey(1, u"a.mp3"_s), itemKey(2, u"a.mp3"_s), itemKey(3, u"sub\\b.mp3"_s),
                           itemKey(4, u"sub\\b.mp3"_s)};
    ASSERT_EQ(duplicateKeys(t.fs(), keys, u"C:\\lists\\"_s), (QStringList{keys[1], keys[3]}));
    for (const char* at : {"", "\\sub\\"}) {
        std::stop_source stop;
        if (!*at)
            stop.request_stop();
        StoppingFileSystem fs(t.fs(), QString::fromLatin1(at), stop);
        EXPECT_EQ(duplicateKeys(fs, keys, u"C:\\lists\\"_s, stop.get_token()), QStringList()) << at;
        EXPECT_TRUE(stop.stop_requested());
    }
}

} // namespace
