#include "support/tempdrives.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

using namespace Qt::Literals::StringLiterals;

TEST(Drives, TableTextAndReadiness) {
    TempDrives t({}, "ED");
    auto& fs = t.fs();
    const auto drives = fs.drives();
    ASSERT_EQ(drives.size(), 2);
    EXPECT_EQ(drives.at(0).letter, u'D');
    EXPECT_EQ(drives.at(1).letter, u'E');
    EXPECT_EQ(drives.at(1).hostRoot, t.root(u'E'));
    EXPECT_EQ(fs.driveText(u'e'), u"e:"_s);
    EXPECT_EQ(fs.driveText(u'Q'), QString());
    EXPECT_TRUE(fs.isDriveReady(u"e:"_s));
    EXPECT_TRUE(fs.isDriveReady(u"E:\\Music\\x.mp3"_s));
    EXPECT_FALSE(fs.isDriveReady(u"Q:"_s));
    EXPECT_FALSE(fs.drive(u'Q'));
}

TEST(Drives, LabelsFromSettings) {
    TempDrives t;
    di3::platform::Settings s = t.settings();
    s.labels.insert(u'E', u"Hudba"_s);
    const auto fs = di3::platform::makeFileSystem(s);
    EXPECT_EQ(fs->driveText(u'E'), u"e: [hudba]"_s);
    EXPECT_EQ(fs->drive(u'E')->label, u"Hudba"_s);
}

TEST(Drives, ProgramFolder) {
    TempDrives t;
    // Not on any drive: the first ready drive stands in.
    EXPECT_EQ(t.fs().programFolder(), u"E:\\"_s);
    t.mapDrive(u'C', u"/"_s);
    const QString folder = t.fs().programFolder();
    EXPECT_TRUE(folder.startsWith(u"C:\\"_s)) << folder.toStdString();
    EXPECT_TRUE(folder.endsWith(u'\\'));
    EXPECT_EQ(t.fs().hostPath(folder), QDir::cleanPath(QCoreApplication::applicationDirPath()));
}
