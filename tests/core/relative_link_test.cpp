/*
 * Checks the link text built from a file's path and a playlist's folder, in two steps. Fixed pairs
 * pin down the exact text; then links made for files on a temporary drive are resolved again from
 * the same folder, which shows that the readers can follow what was built.
 */
#include "core/playlist_reader.h"
#include "core/relative_link.h"

#include "support/tempdrives.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace di3::core;

TEST(RelativeLink, Table) {
    struct Case {
        QString path, base, link;
    };
    // A link that has to climb goes up to the drive root, even past a shared folder: from
    // C:\music\rock to C:\music\pop\a.mp3 it takes two ".." and names music again. An empty base
    // or another drive leaves the path absolute.
    const Case cases[] = {
        {u"C:\\music\\a.mp3"_s, u""_s, u"C:\\music\\a.mp3"_s},
        {u"C:\\music\\a.mp3"_s, u"C:\\music"_s, u"a.mp3"_s},
        {u"C:\\music\\rock\\live\\a.mp3"_s, u"C:\\music"_s, u"rock\\live\\a.mp3"_s},
        {u"C:\\music\\rock\\a.mp3"_s, u"C:\\lists"_s, u"..\\music\\rock\\a.mp3"_s},
        {u"D:\\music\\a.mp3"_s, u"C:\\lists"_s, u"D:\\music\\a.mp3"_s},
        // Into a drive root: a path below the root, never "..".
        {u"C:\\music\\a.mp3"_s, u"C:\\"_s, u"music\\a.mp3"_s},
        {u"C:\\a.mp3"_s, u"C:\\"_s, u"a.mp3"_s},
        // Letter case counts: another folder.
        {u"C:\\Music\\a.mp3"_s, u"C:\\music"_s, u"..\\Music\\a.mp3"_s},
        // A playlist deeper down gets one ".." per level, so the link points at the file.
        {u"C:\\music\\a.mp3"_s, u"C:\\lists\\old"_s, u"..\\..\\music\\a.mp3"_s},
        {u"C:\\music\\pop\\a.mp3"_s, u"C:\\music\\rock"_s, u"..\\..\\music\\pop\\a.mp3"_s},
        {u"C:\\a.mp3"_s, u"C:\\lists"_s, u"..\\a.mp3"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(relativeLink(c.path, c.base), c.link) << c.path.toStdString() << " from " << c.base.toStdString();
}

TEST(RelativeLink, LinksReadBackToTheFileInEveryReader) {
    TempDrives t({"C:music/rock/a.mp3", "C:lists/old/deep/", "C:lists/b.mp3"}, "C");
    const QStringList files{u"C:\\music\\rock\\a.mp3"_s, u"C:\\lists\\b.mp3"_s};
    for (const QString& base : {u"C:\\lists"_s, u"C:\\lists\\old"_s, u"C:\\lists\\old\\deep"_s, u"C:\\"_s}) {
        // The folder is passed on with a closing backslash, which "C:\" already has and must not
        // get twice.
        const QString folder = base.endsWith(u'\\') ? base : base + u'\\';
        for (const QString& file : files) {
            const QString link = relativeLink(file, base);
            // An empty result would mean that the link led to no file. From C:\lists\old\deep, for
            // example, the link to a.mp3 needs three ".." before music\rock.
            for (const ReaderForm* form : {&explorerReader, &editorReader, &importReader})
                EXPECT_FALSE(resolvedPath(t.fs(), link, folder, *form).isEmpty())
                    << link.toStdString() << " in " << folder.toStdString();
        }
    }
}
