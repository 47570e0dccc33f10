#include "platform/hostlookup.h"
#include "platform/name_table.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <string>
#include <vector>

using di3::platform::HostLookup;
using di3::platform::NameTable;

namespace {

struct Query {
    QByteArray asked;
    QByteArray found; // empty: not found
    bool several = false;
};

struct Case {
    const char* what;
    std::vector<QByteArray> names; // in the folder's order
    bool colliding;                // every name under one hash
    std::vector<Query> queries;
};

std::vector<QByteArray> numbered(const char* prefix, int count) {
    std::vector<QByteArray> names;
    for (int i = 0; i < count; ++i)
        names.push_back(prefix + QByteArray::number(i));
    return names;
}

std::vector<Case> cases() {
    const QByteArray longName(70000, 'L');
    // U+023A folds to U+2C65, a byte longer: a name that fits the record's size field with a key that does not.
    const QByteArray growing = QByteArray("\xC8\xBA").repeated(100);
    const QByteArray grown = QByteArray("\xE2\xB1\xA5").repeated(100);
    std::vector<QByteArray> colliding = numbered("n", 300);
    colliding.push_back("N7");
    std::vector<QByteArray> many = numbered("Track ", 70000);
    return {
        {"an empty folder", {}, false, {{"a", ""}, {"", ""}}},
        {"names that differ only in case",
         {"Song.mp3", "song.mp3", "SONG.MP3", "Other.mp3"},
         false,
         {{"sOng.MP3", "Song.mp3", true}, {"song.mp3", "Song.mp3", true}, {"other.mp3", "Other.mp3"}, {"so", ""}}},
        {"every name under one hash",
         colliding,
         true,
         {{"n0", "n0"}, {"n299", "n299"}, {"n7", "n7", true}, {"n8", "n8"}, {"n300", ""}, {"n", ""}}},
        {"names that are not UTF-8 or not ASCII",
         {"a\xFF"
          "b",
          "A\xFE"
          "B",
          "\xC4\x8Cierna",
          "\xC4\x8D"
          "ierna",
          "\xE2\x84\xAA"
          "ey",
          "caf\xC3\xA9"},
         false,
         {{"A\xFF"
           "B",
           "a\xFF"
           "b"},
          {"a\xFE"
           "b",
           "A\xFE"
           "B"},
          {"\xC4\x8DIERNA", "\xC4\x8Cierna", true},
          {"KEY", "\xE2\x84\xAA"
                  "ey"},
          {"CAF\xC3\x89", "caf\xC3\xA9"},
          {"a\xFD"
           "b",
           ""}}},
        {"names too long for a record",
         {longName, "short", growing},
         false,
         {{longName.toLower(), longName}, {"SHORT", "short"}, {grown, growing}, {longName.left(70000 % 256), ""}}},
        {"a folder that outgrows the first slots",
         many,
         false,
         {{"track 0", "Track 0"}, {"TRACK 69999", "Track 69999"}, {"track 70000", ""}}},
    };
}

} // namespace

// Each folder's names through one builder, as a look-up fills its listings one after the other; the tables
// made first still answer after the builder has gone on to others.
TEST(NameTable, FindsTheFirstNameOfEachKey) {
    const std::vector<Case> all = cases();
    NameTable::Builder builder;
    std::vector<NameTable> tables;
    for (const Case& c : all) {
        unsigned char type = 0;
        for (const QByteArray& name : c.names) {
            const QByteArray key = HostLookup::foldedName(name);
            ASSERT_TRUE(builder.add(name, key, c.colliding ? 7 : NameTable::hashOf(key), ++type % 2 ? DT_REG : DT_DIR));
        }
        tables.push_back(builder.take());
    }
    for (size_t i = 0; i < all.size(); ++i) {
        const Case& c = all[i];
        for (const Query& q : c.queries) {
            const QByteArray key = HostLookup::foldedName(q.asked);
            const auto match = tables[i].find(key, c.colliding ? 7 : NameTable::hashOf(key));
            const std::string at = std::string(c.what) + ": " + q.asked.left(40).toStdString();
            ASSERT_EQ(match.has_value(), !q.found.isEmpty()) << at;
            if (!match)
                continue;
            EXPECT_EQ(match->name, q.found) << at;
            EXPECT_EQ(match->several, q.several) << at;
            // The first of the names is a file, the second a folder, and so on: the first of a key keeps its type.
            size_t place = 0;
            while (c.names[place] != q.found)
                ++place;
            EXPECT_EQ(match->type, place % 2 ? DT_DIR : DT_REG) << at;
        }
    }
}
