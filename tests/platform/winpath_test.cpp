/*
 * Checks the handling of Windows paths as plain text, mostly through tables whose rows pair an
 * input with the results expected from di3::winpath. One test takes paths apart, the other
 * normalizes them; no file or drive is set up for either.
 */
#include "platform/winpath.h"

#include <gtest/gtest.h>

#include <QString>

using namespace Qt::Literals::StringLiterals;
namespace wp = di3::winpath;

TEST(WinPath, TextOperations) {
    struct Case {
        QString path, parent, drive, name, extension;
    };
    const Case cases[] = {
        {u"C:\\x.m3u"_s, u"C:\\"_s, u"C:"_s, u"x.m3u"_s, u"m3u"_s},
        {u"D:\\lists\\old\\a.MP3"_s, u"D:\\lists\\old"_s, u"D:"_s, u"a.MP3"_s, u"MP3"_s},
        {u"C:\\Music\\"_s, u"C:\\Music"_s, u"C:"_s, u""_s, u""_s},
        {u"a.tar.gz"_s, u""_s, u""_s, u"a.tar.gz"_s, u"gz"_s},
        {u"C:\\dir.d\\noext"_s, u"C:\\dir.d"_s, u"C:"_s, u"noext"_s, u""_s},
        {u"C:\\"_s, u"C:\\"_s, u"C:"_s, u""_s, u""_s},
        {u"\\music\\a.mp3"_s, u"\\music"_s, u""_s, u"a.mp3"_s, u"mp3"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(wp::parentFolder(c.path), c.parent);
        EXPECT_EQ(wp::drive(c.path), c.drive);
        EXPECT_EQ(wp::fileName(c.path), c.name);
        EXPECT_EQ(wp::extension(c.path), c.extension);
    }
    EXPECT_EQ(wp::withBackslash(u"C:"_s), u"C:\\"_s);
    EXPECT_EQ(wp::withBackslash(u"C:\\a\\"_s), u"C:\\a\\"_s);
}

TEST(WinPath, NormalizedResolvesDotsAsWindowsDoes) {
    // Surplus .. steps stop at the drive root, and a relative path gains no drive. In
    // e:\a\.\b\..\c the dot drops out and .. cancels b, which leaves E:\a\c.
    const std::pair<QString, QString> cases[] = {
        {u"D:\\lists\\..\\music\\a.mp3"_s, u"D:\\music\\a.mp3"_s},
        {u"D:\\\\music\\a.mp3"_s, u"D:\\music\\a.mp3"_s},
        {u"e:\\a\\.\\b\\..\\c"_s, u"E:\\a\\c"_s},
        {u"C:\\..\\..\\x"_s, u"C:\\x"_s},
        {u"C:"_s, u"C:\\"_s},
        {u"C:/Music/Rock/"_s, u"C:\\Music\\Rock\\"_s},
        {u"rock\\a.mp3"_s, u"rock\\a.mp3"_s},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(wp::normalized(in), out) << in.toStdString();
    EXPECT_TRUE(wp::isDriveRoot(u"E:\\"_s));
    EXPECT_FALSE(wp::isDriveRoot(u"E:\\a"_s));
}
