/*
 * Checks which item keys duplicateKeys collects when several editor items lead to the same
 * existing file on a temporary drive C. A Case holds entry texts, which the parameterised test
 * turns into numbered keys, and the numbers of the items it expects back, in order. A separate
 * test passes a stop token that is already triggered.
 */
#include "core/editor_duplicates.h"
#include "core/editor_items.h"

#include "support/tempdrives.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace di3::core;

namespace {

struct Case {
    const char* name;
    QStringList entries;  // entry texts of items 1, 2, 3 ...
    // A file's first item is not listed, and groups follow the order of their first items: a, b,
    // b, a gives 4 (a's group) before 3 (b's).
    QList<int> collected; // item numbers, in the order they are collected
};

class EditorDuplicatesTest : public ::testing::TestWithParam<Case> {};

TEST_P(EditorDuplicatesTest, CollectsTheLaterItemsOfEachFile) {
    TempDrives t({"C:lists/a.mp3", "C:lists/b.mp3", "C:lists/c.mp3", "C:lists/Song.mp3"}, "C");
    QStringList keys;
    for (const QString& e : GetParam().entries)
        keys.append(itemKey(int(keys.size()) + 1, e));
    QStringList expected;
    // Item numbers start at 1 and list positions at 0, so item 5 is keys[4].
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

TEST(EditorDuplicates, AStoppedScanCollectsNothing) {
    TempDrives t({"C:lists/a.mp3"}, "C");
    std::stop_source stop;
    // Requested before the call, so even item 2, a plain duplicate, must not be returned.
    stop.request_stop();
    EXPECT_EQ(
        duplicateKeys(t.fs(), {itemKey(1, u"a.mp3"_s), itemKey(2, u"a.mp3"_s)}, u"C:\\lists\\"_s, stop.get_token()),
        QStringList());
}

} // namespace
