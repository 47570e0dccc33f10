/*
 * Pins down the text rules that lead from a playlist line to a path, a display name or a key.
 * Format markup is stripped first (extractAsxReference, removePlsPrefix), then folderResolution
 * places the text against the playlist's folder; resolveEntry does both as the given reader form
 * demands. None of the calls takes a file system, so the answers depend on the strings alone.
 */
#include "core/editor_items.h"
#include "core/entries.h"
#include "core/file_list.h"
#include "core/playlist_reader.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace di3::core;

TEST(Entries, AsxReferenceExtraction) {
    // A line recognised as a reference gives what stands between its first two quotes, or an empty
    // string when there are fewer than two. Other lines come back unchanged, blanks included.
    const std::pair<QString, QString> cases[] = {
        {u"<Ref href = \"C:\\music\\a.mp3\" />"_s, u"C:\\music\\a.mp3"_s},
        {u"<REF HREF=\"Rock\\B.wma\"/>"_s, u"Rock\\B.wma"_s},
        {u"<entry><ref href=\"x.mp3\"/></entry>"_s, u"x.mp3"_s},
        // Indentation and trailing blanks (spaces, tabs, a CR left by a CR LF end) are not part of the match.
        {u"\t\t<ref href=\"E:\\Hudba\\a.mp3\" />"_s, u"E:\\Hudba\\a.mp3"_s},
        {u"    <ref href=\"a.mp3\"/>"_s, u"a.mp3"_s},
        {u" \t<ref href=\"a.mp3\" />\r"_s, u"a.mp3"_s},
        {u"<ref href=\"a.mp3\"/> \t "_s, u"a.mp3"_s},
        {u"\t<ref href=\"say \"hi\".mp3\" />"_s, u"say "_s}, // still the first two quotes
        {u"\t\t<entry>"_s, u"\t\t<entry>"_s},                // not a reference: the line as it stands
        {u"  E:\\Hudba\\b.mp3  "_s, u"  E:\\Hudba\\b.mp3  "_s},
        {u"\t<ref href=a.mp3 />"_s, u""_s},
        {u"\t \r"_s, u"\t \r"_s},
        {u"<ref href=a.mp3>"_s, u""_s}, // fewer than two quotes
        {u"<ref href=\"a.mp3>"_s, u""_s},
        {u"C:\\plain.mp3"_s, u"C:\\plain.mp3"_s},
        {u"<asx version=\"3.0\">"_s, u"<asx version=\"3.0\">"_s},
    };
    for (const auto& [line, expected] : cases)
        EXPECT_EQ(extractAsxReference(line), expected) << line.toStdString();
}

TEST(Entries, PlsPrefixRemoval) {
    // The last argument makes the pattern ignore letter case: "file1=" is cut with true and left
    // in place with false.
    EXPECT_EQ(removePlsPrefix(u"File12=C:\\x.mp3"_s, u"file*=*", true), u"C:\\x.mp3"_s);
    EXPECT_EQ(removePlsPrefix(u"file1=C:\\x.mp3"_s, u"file*=*", true), u"C:\\x.mp3"_s);
    EXPECT_EQ(removePlsPrefix(u"file1=C:\\x.mp3"_s, u"File*=*", false), u"file1=C:\\x.mp3"_s);
    EXPECT_EQ(removePlsPrefix(u"File1=a=b.mp3"_s, u"File*=*", false), u"a=b.mp3"_s); // first "=" only
    // An "=" is not enough; the text before it has to fit the pattern too.
    EXPECT_EQ(removePlsPrefix(u"NumberOfEntries=2"_s, u"file*=*", true), u"NumberOfEntries=2"_s);
    EXPECT_EQ(removePlsPrefix(u"rock\\a.mp3"_s, u"file*=*", true), u"rock\\a.mp3"_s);
}

// A drop onto the editor resolves as the explorer and the editor's load do: a leading ".." is the playlist
// folder's parent, not the drive's root.
TEST(Entries, FolderResolutionInEveryReader) {
    struct Case {
        QString text, folder, resolved;
    };
    // A leading backslash takes just the drive from the folder, while other relative texts are
    // appended to the whole folder with ".." left as written. The folder "\" has no drive to give,
    // so the text stays as it is.
    const Case cases[] = {
        {u"C:\\music\\a.mp3"_s, u"D:\\lists\\"_s, u"C:\\music\\a.mp3"_s},
        {u"\\music\\a.mp3"_s, u"D:\\lists\\"_s, u"D:\\music\\a.mp3"_s},
        {u"rock\\a.mp3"_s, u"D:\\lists\\"_s, u"D:\\lists\\rock\\a.mp3"_s},
        {u"..\\music\\a.mp3"_s, u"D:\\lists\\"_s, u"D:\\lists\\..\\music\\a.mp3"_s},
        {u"..\\music\\a.mp3"_s, u"D:\\lists\\old\\"_s, u"D:\\lists\\old\\..\\music\\a.mp3"_s},
        {u"x\\C:\\a.mp3"_s, u"D:\\lists\\"_s, u"x\\C:\\a.mp3"_s}, // "*:\*" anywhere
        {u"\\music\\a.mp3"_s, u"\\"_s, u"\\music\\a.mp3"_s},      // a new playlist's folder
    };
    for (const Case& c : cases) {
        EXPECT_EQ(folderResolution(c.text, c.folder), c.resolved) << c.text.toStdString();
        // These texts carry no "File1=" prefix, so the three forms have to agree; the next test
        // covers where they differ.
        for (const ReaderForm* form : {&explorerReader, &editorReader, &importReader})
            EXPECT_EQ(resolveEntry(c.text, c.folder, *form), c.resolved) << c.text.toStdString();
    }
}

TEST(Entries, ReaderResolutionAppliesItsPrefixRule) {
    const QString f = u"D:\\lists\\"_s;
    EXPECT_EQ(resolveEntry(u"File3=a.mp3"_s, f, explorerReader), u"D:\\lists\\a.mp3"_s);
    EXPECT_EQ(resolveEntry(u"file3=C:\\x\\a.mp3"_s, f, explorerReader), u"C:\\x\\a.mp3"_s);
    EXPECT_EQ(resolveEntry(u"File3=a.mp3"_s, f, editorReader), u"D:\\lists\\a.mp3"_s);
    // The prefix stays, and as the text still contains ":\" it counts as absolute and gets no
    // folder in front.
    EXPECT_EQ(resolveEntry(u"file1=C:\\x.mp3"_s, f, editorReader), u"file1=C:\\x.mp3"_s); // capital F only
    EXPECT_EQ(resolveEntry(u"a.mp3"_s, f, importReader), u"D:\\lists\\a.mp3"_s);
}

TEST(Entries, DisplayNames) {
    // The name is what follows the last backslash. "File3=a.mp3" has none and keeps its prefix,
    // while "File3=C:\x\a.mp3" loses it along with the folder.
    const std::pair<QString, QString> cases[] = {
        {u"C:\\music\\a.mp3"_s, u"a.mp3"_s},
        {u"a.mp3"_s, u"a.mp3"_s},
        {u""_s, u""_s},
        {u"C:\\music\\"_s, u""_s},
        {u"File3=a.mp3"_s, u"File3=a.mp3"_s},
        {u"File3=C:\\x\\a.mp3"_s, u"a.mp3"_s},
    };
    for (const auto& [text, name] : cases) {
        EXPECT_EQ(nazov_suboru(text), name) << text.toStdString();
        EXPECT_EQ(nazov_polozky(text), name) << text.toStdString();
    }
    EXPECT_EQ(nazov_polozky(u"položka:3súbor=rock\\a.mp3"_s), u"a.mp3"_s);
    EXPECT_EQ(nazov_polozky(u"položka:4súbor=x.mp3"_s), u"x.mp3"_s);
    // The first mark counts, whatever '=' or part of the mark comes before it.
    EXPECT_EQ(nazov_polozky(u"a=b\\súbor\\súbor=c\\d=e.mp3"_s), u"d=e.mp3"_s);
    // Cutting after the first mark leaves "súbor=x\y.mp3", and the last backslash then gives
    // "y.mp3".
    EXPECT_EQ(nazov_polozky(u"súbor=súbor=x\\y.mp3"_s), u"y.mp3"_s);
    EXPECT_EQ(nazov_polozky(u"=úbor=súbo=x.mp3"_s), u"=úbor=súbo=x.mp3"_s);
    // The mark must follow the digits directly. Here an "=" comes between them, and the answer is
    // 0, as for a text that is no item key.
    EXPECT_EQ(itemNumber(u"položka:5=súbor=a=súbor=b"_s), 0);
    EXPECT_EQ(itemNumber(u"položka:6súbor=a=súbor=b"_s), 6);
}

TEST(Entries, Keys) {
    // The number is padded to three digits and grows beyond them when needed: 2 becomes 002, 1000
    // stays 1000.
    EXPECT_EQ(entryNodeKey(u"MIX.M3U"_s, 2, u"rock\\a.mp3"_s), u"pl=MIX.M3U002id=rock\\a.mp3"_s);
    EXPECT_EQ(entryNodeKey(u"MIX.M3U"_s, 999, u"a.mp3"_s), u"pl=MIX.M3U999id=a.mp3"_s);
    EXPECT_EQ(entryNodeKey(u"MIX.M3U"_s, 1000, u"a.mp3"_s), u"pl=MIX.M3U1000id=a.mp3"_s);
    EXPECT_EQ(entryNodeKey(u"MIX.M3U"_s, 40000, u"a.mp3"_s), u"pl=MIX.M3U40000id=a.mp3"_s);
    EXPECT_EQ(itemKey(3, u"rock\\a.mp3"_s), u"položka:3súbor=rock\\a.mp3"_s);
    EXPECT_EQ(itemNumber(u"položka:17súbor=a.mp3"_s), 17);
    EXPECT_EQ(itemNumber(u"a"_s), 0);
    EXPECT_EQ(editorFolder(u"D:\\lists\\a.m3u"_s), u"D:\\lists\\"_s);
    EXPECT_EQ(editorFolder(u"D:\\a.m3u"_s), u"D:\\"_s);
    // A name without a backslash, such as that of a new playlist, gives "\" as its folder.
    EXPECT_EQ(editorFolder(u"nový playlist"_s), u"\\"_s);
}
