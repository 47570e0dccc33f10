/*
 * Checks the answers about drive letters, labels and the program folder, then the conversion of
 * mount entries to drive types and of system error codes to the program's own numbers and texts.
 * The drive tests ask a file system set up over temporary folders, and each starts from a fresh
 * TempDrives, so a mapping added in one does not reach the next. The mount and error tests feed
 * fixed tables to plain functions and touch no drive.
 */
#include "support/tempdrives.h"

#include "platform/mounttable.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

#include <cerrno>
#include <cstring>

using namespace Qt::Literals::StringLiterals;

TEST(Drives, TableTextAndReadiness) {
    // The letters are given as "ED", yet D is expected first below: the list is ordered by letter,
    // not by the order of creation.
    TempDrives t({}, "ED");
    auto& fs = t.fs();
    const auto drives = fs.drives();
    ASSERT_EQ(drives.size(), 2);
    EXPECT_EQ(drives.at(0).letter, u'D');
    EXPECT_EQ(drives.at(1).letter, u'E');
    EXPECT_EQ(drives.at(1).hostRoot, t.root(u'E'));
    EXPECT_EQ(fs.driveText(u'e'), u"e:"_s);
    // A letter without a drive gives an empty text rather than an error, in contrast to E, which
    // answers in lower case whatever the case asked.
    EXPECT_EQ(fs.driveText(u'Q'), QString());
    EXPECT_TRUE(fs.isDriveReady(u"e:"_s));
    // Only the drive counts for readiness: no Music folder was created here, and the path still
    // reports ready.
    EXPECT_TRUE(fs.isDriveReady(u"E:\\Music\\x.mp3"_s));
    EXPECT_FALSE(fs.isDriveReady(u"Q:"_s));
    EXPECT_FALSE(fs.drive(u'Q'));
}

TEST(Drives, LabelsFromSettings) {
    TempDrives t;
    di3::platform::Settings s = t.settings();
    // The label goes into a copy of the settings, so it takes effect only in the file system built
    // from that copy and not in t.fs().
    s.labels.insert(u'E', u"Hudba"_s);
    const auto fs = di3::platform::makeFileSystem(s);
    // The display text folds the label to lower case, while the drive itself keeps "Hudba" as it
    // was entered.
    EXPECT_EQ(fs->driveText(u'E'), u"e: [hudba]"_s);
    EXPECT_EQ(fs->drive(u'E')->label, u"Hudba"_s);
}

TEST(Drives, ProgramFolder) {
    TempDrives t;
    // Not on any drive: the first ready drive stands in.
    EXPECT_EQ(t.fs().programFolder(), u"E:\\"_s);
    // With C: mapped to the host's root every absolute host path lies on a drive, so the real
    // program folder can now be expressed.
    t.mapDrive(u'C', u"/"_s);
    const QString folder = t.fs().programFolder();
    EXPECT_TRUE(folder.startsWith(u"C:\\"_s)) << folder.toStdString();
    EXPECT_TRUE(folder.endsWith(u'\\'));
    // The folder ends in a backslash but its host path has no trailing slash, so the expected path
    // is cleaned to the same form before comparing.
    EXPECT_EQ(t.fs().hostPath(folder), QDir::cleanPath(QCoreApplication::applicationDirPath()));
}

TEST(Drives, TypeFromTheMountsFileSystem) {
    using di3::platform::DriveType;
    using di3::platform::Mount;
    // Each mount is given as source, mount point and file system type, in that order.
    const std::pair<Mount, DriveType> cases[] = {
        {{u"/dev/sr0"_s, u"/media/cdrom"_s, u"iso9660"_s}, DriveType::CdRom},
        {{u"/dev/sr0"_s, u"/mnt/dvd"_s, u"udf"_s}, DriveType::CdRom},
        {{u"server:/music"_s, u"/mnt/music"_s, u"nfs4"_s}, DriveType::Network},
        {{u"//nas/hudba"_s, u"/mnt/nas"_s, u"cifs"_s}, DriveType::Network},
        {{u"user@host:"_s, u"/mnt/ssh"_s, u"fuse.sshfs"_s}, DriveType::Network},
        {{u"tmpfs"_s, u"/tmp/ram"_s, u"tmpfs"_s}, DriveType::RamDisk},
        {{u"/dev/sdb1"_s, u"/media/user/STICK"_s, u"vfat"_s}, DriveType::Removable},
        {{u"/dev/sdc1"_s, u"/run/media/user/DISK"_s, u"exfat"_s}, DriveType::Removable},
        {{u"/dev/nonexistent9"_s, u"/"_s, u"ext4"_s}, DriveType::Fixed},
    };
    for (const auto& [mount, type] : cases)
        EXPECT_EQ(di3::platform::driveTypeOf(mount), type) << mount.fsType.toStdString();
    // Index 3 is the cifs row of the table above; a row inserted before it would make this line
    // check another mount.
    EXPECT_EQ(di3::platform::volumeLabel(cases[3].first), u"//nas/hudba"_s); // a share is shown as its name
    EXPECT_TRUE(di3::platform::isPseudoFileSystem(u"proc"_s));
    EXPECT_FALSE(di3::platform::isPseudoFileSystem(u"ext4"_s));
}

TEST(Errors, NumbersAndDescriptions) {
    using di3::platform::FsError;
    // Several causes may share one number: EACCES, EPERM and EROFS all become 70, and ENOSPC and
    // EDQUOT both become 61.
    const std::pair<int, int> cases[] = {
        {ENOENT, 53}, {ENOTDIR, 76}, {EACCES, 70}, {EPERM, 70}, {EROFS, 70}, {EEXIST, 58},
        {ENOSPC, 61}, {EDQUOT, 61}, {EXDEV, 74}, {EIO, 57}, {EMFILE, 67}, {EISDIR, 75},
    };
    for (const auto& [err, number] : cases) {
        const FsError e = FsError::fromErrno(err);
        EXPECT_EQ(e.number, number) << err;
        // Here it is enough that some text exists; the exact wording is compared in the next test.
        EXPECT_FALSE(e.description.isEmpty());
        EXPECT_FALSE(e.ok());
    }
    EXPECT_TRUE(FsError::fromErrno(0).ok());
}

// Every number the program reports is described in Slovak; only a rare cause without a number of its own keeps
// the system's text beside the description.
TEST(Errors, SlovakDescriptionOfEveryNumber) {
    using di3::platform::FsError;
    // These texts are looked up from the number alone, without a system error behind them.
    const std::pair<int, QString> cases[] = {
        {7, u"Na spracovanie tohto príkazu nie je k dispozícii dostatok pamäte."_s},
        {18, u"Operácia bola zrušená používateľom."_s},
        {52, u"Názov súboru, adresára alebo označenie jednotky má nesprávnu syntax."_s},
        {53, u"Systém nemôže nájsť zadaný súbor."_s},
        {57, u"Požiadavku nebolo možné vykonať z dôvodu chyby vstupného alebo výstupného zariadenia."_s},
        {58, u"Súbor už existuje."_s},
        {61, u"Na disku nie je dostatok miesta."_s},
        {67, u"Systém nemôže otvoriť ďalší súbor, otvorených je príliš veľa súborov."_s},
        {70, u"Prístup bol odmietnutý."_s},
        {71, u"Zariadenie nie je pripravené."_s},
        {74, u"Systém nemôže presunúť súbor na inú diskovú jednotku."_s},
        {75, u"K ceste alebo súboru nie je možné pristúpiť."_s},
        {76, u"Systém nemôže nájsť zadanú cestu."_s},
        {1000, u"Chyba definovaná aplikáciou alebo objektom."_s},
    };
    for (const auto& [number, text] : cases)
        EXPECT_EQ(FsError::make(number).description, text) << number;
    EXPECT_EQ(FsError::fromErrno(ENOSPC).description, u"Na disku nie je dostatok miesta."_s);
    EXPECT_EQ(FsError::fromErrno(EISDIR).description, u"K ceste alebo súboru nie je možné pristúpiť."_s);
    // EOPNOTSUPP gets the sentence of number 75 with the system's text put in brackets before the
    // full stop. The expected value calls strerror itself, so the check holds whatever wording the
    // C library uses.
    const QString rare = FsError::fromErrno(EOPNOTSUPP).description;
    EXPECT_EQ(rare, u"K ceste alebo súboru nie je možné pristúpiť ("_s +
                        QString::fromLocal8Bit(std::strerror(EOPNOTSUPP)) + u")."_s);
}
