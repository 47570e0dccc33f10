// The file actions of the file list's menu "operácie so súborom": each mode's effect on the disk and on the
// mark, cancelling, errors, and the copy that runs off the GUI thread.
#include "files_fixture.h"

#include "support/tmpfsmount.h"
#include "support/withoutprivileges.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Lists the names in a host folder that match ".di3-*", where the tests look for what an action
// left behind. A name that starts with a dot is hidden on Unix, so without QDir::Hidden the list
// would be empty whatever the folder held. A folder that does not exist gives an empty list too.
QStringList docasne(const QString& host_priecinok) {
    return QDir(host_priecinok).entryList({u".di3-*"_s}, QDir::Files | QDir::Hidden | QDir::System);
}

// A file of `size` bytes whose room on the disk is reserved but never written: made at once, and copied
// byte by byte (a sparse file would be copied as its holes, at once).
void vyhradeny_subor(const QString& host, qint64 size) {
    // ASSERT macros work only in a void function, and a failed one returns from this helper alone;
    // the calling test goes on.
    const int fd = ::open(QFile::encodeName(host).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    // posix_fallocate returns its error instead of setting errno. It is kept in `err` so that the
    // descriptor is closed before the check, on failure as well. The file's length becomes `size`
    // too.
    const int err = ::posix_fallocate(fd, 0, off_t(size));
    ::close(fd);
    ASSERT_EQ(err, 0) << "cannot reserve " << size << " bytes";
}

} // namespace

// One row of the table: what to trigger, how its window is answered, and the state of the mark and
// the disk expected afterwards.
struct Mode {
    const char* entry;  // the menu entry
    const char* folder; // the folder browser's answer
    const char* mark;   // the mark afterwards
    // Whether E:\Music\a.mp3 is still on the disk, and with it whether the list still has its
    // node.
    bool source_stays;
    // Whether E:\Rock\a.mp3 exists afterwards; if so, its bytes must be the source's "AAA".
    bool copy_in_rock;
};

// The common fixture with a Mode as its parameter. GoogleTest makes a new fixture object for each
// row, so a row does not depend on the one before it.
class ModeTable : public FilesTest, public ::testing::WithParamInterface<Mode> {};

TEST_P(ModeTable, EachModeChangesTheDiskAndTheMarkAsItSays) {
    const Mode m = GetParam();
    spusti({"Music/a.mp3=AAA", "Music/b.mp3=BBB", "Rock/"});
    chosenFile(u"E:\\Music\\"_s, u"a.mp3"_s);
    pole("txtsubor")->setText(u"copy:E:\\Music\\b.mp3"_s);
    // Answerers only for what will ask: an unanswered one would answer a later test.
    std::unique_ptr<ModalnaOdpoved> adresar, box;
    if (*m.folder)
        adresar = odpovedz_adresar(QString::fromUtf8(m.folder));
    if (std::string_view(m.entry) == "zmazat_subor")
        box = odpovedz(1);
    triggerEntry(m.entry);

    EXPECT_EQ(znacka(), QString::fromUtf8(m.mark));
    EXPECT_EQ(disky->exists(u"E:\\Music\\a.mp3"_s), m.source_stays);
    EXPECT_EQ(disky->exists(u"E:\\Rock\\a.mp3"_s), m.copy_in_rock);
    if (m.copy_in_rock) {
        EXPECT_EQ(disky->read(u"E:\\Rock\\a.mp3"_s), "AAA");
    }
    // A change makes the explorer list its folder again; a mark changes nothing on disk.
    EXPECT_EQ(uzol(Tview(), u"a.mp3"_s) != nullptr, m.source_stays);
    EXPECT_TRUE(pole("txtodkaz")->text().isEmpty());
    EXPECT_TRUE(docasne(disky->root(u'E') + u"/Rock"_s).isEmpty());
}

// The two marking rows leave the disk alone and put a.mp3 in the mark. The three rows that change
// the disk end with an empty mark, although the mark named b.mp3, a file they did not touch.
INSTANTIATE_TEST_SUITE_P(Modes, ModeTable,
                         ::testing::Values(Mode{"kopirovat_subor", "", "copy:E:\\Music\\a.mp3", true, false},
                                           Mode{"vystrihnut_subo", "", "cut:E:\\Music\\a.mp3", true, false},
                                           Mode{"kopirovat_do", "E:\\Rock\\", "", true, true},
                                           Mode{"preunut_do", "E:\\Rock\\", "", false, true},
                                           Mode{"zmazat_subor", "", "", false, false}));

// The list's keys are lower-cased names; a copy, a move, a mark, a rename and the status line take the
// name as it is on disk, which on a case-sensitive disk is the only name the file has.
TEST_F(FilesTest, ActionsUseTheNameAsItIsOnDisk) {
    spusti({"Music/Blue Night.mp3=B", "Music/Mix.M3U=Blue Night.mp3\r\n", "Rock/", "Jazz/"});
    const auto na_disku = [&](const QString& priecinok) { return QDir(disky->host(priecinok)).entryList(QDir::Files); };
    chosenFile(u"E:\\Music\\"_s, u"blue night.mp3"_s);
    EXPECT_EQ(lblbar(), u"E:\\Music\\Blue Night.mp3"_s);
    triggerEntry("kopirovat_subor");
    EXPECT_EQ(znacka(), u"copy:E:\\Music\\Blue Night.mp3"_s);

    auto rock = odpovedz_adresar(u"E:\\Rock\\"_s);
    triggerEntry("kopirovat_do");
    EXPECT_EQ(na_disku(u"E:\\Rock"_s), QStringList{u"Blue Night.mp3"_s});
    chosenFile(u"E:\\Music\\"_s, u"blue night.mp3"_s);
    auto jazz = odpovedz_adresar(u"E:\\Jazz\\"_s);
    triggerEntry("preunut_do");
    EXPECT_EQ(na_disku(u"E:\\Jazz"_s), QStringList{u"Blue Night.mp3"_s});
    EXPECT_EQ(na_disku(u"E:\\Music"_s), QStringList{u"Mix.M3U"_s});

    // The input box offers the name as it is; the renamed entry is found by its key.
    chosenFile(u"E:\\Jazz\\"_s, u"blue night.mp3"_s);
    auto vstup = odpovedz_vstup(u"Red Night"_s);
    triggerEntry("premenovat_subor");
    EXPECT_EQ(vstup_text, u"Blue Night.mp3"_s);
    EXPECT_EQ(na_disku(u"E:\\Jazz"_s), QStringList{u"Red Night.mp3"_s});
    EXPECT_EQ(horne_texty(Tview()), QStringList{u"Red Night.mp3"_s});

    // A playlist named in capitals is still offered for editing.
    otvor(u"E:\\Music\\"_s);
    klikni(Tview(), uzol(Tview(), u"mix.m3u"_s), Qt::RightButton);
    EXPECT_EQ(lblbar(), u"E:\\Music\\Mix.M3U"_s);
    EXPECT_TRUE(polozka("editovat_playlist")->isVisible());
    najdi<QMenu>(u"prehrat"_s)->close();
}

TEST_F(FilesTest, CancellingTheFolderBrowserOrTheDeleteQuestionChangesNothing) {
    spusti({"Music/a.mp3=AAA", "Rock/"});
    chosenFile(u"E:\\Music\\"_s, u"a.mp3"_s);
    pole("txtsubor")->setText(u"cut:E:\\Music\\a.mp3"_s);
    for (const char* entry : {"kopirovat_do", "preunut_do"}) {
        auto adresar = odpovedz_adresar({});
        triggerEntry(entry);
        EXPECT_TRUE(adresar->odpovedane());
    }
    for (int answer : {2, 0}) {
        auto box = odpovedz(answer);
        triggerEntry("zmazat_subor");
        EXPECT_TRUE(box->odpovedane());
    }
    EXPECT_EQ(znacka(), u"cut:E:\\Music\\a.mp3"_s);
    EXPECT_EQ(disky->read(u"E:\\Music\\a.mp3"_s), "AAA");
    EXPECT_FALSE(disky->exists(u"E:\\Rock\\a.mp3"_s));
}

TEST_F(FilesTest, TheDeleteKeyAsksWithoutAnOwnerAndDeletesAReadOnlyFile) {
    spusti({"Music/a.mp3=AAA", "Music/b.mp3=BBB"});
    disky->setMode(u"E:\\Music\\a.mp3"_s, 0444);
    chosenFile(u"E:\\Music\\"_s, u"a.mp3"_s);
    auto box = odpovedz(1);
    QTest::keyClick(Tview(), Qt::Key_Delete);
    dokonci_akcie();

    EXPECT_EQ(nadpis, u"Vymazať súbor"_s);
    EXPECT_EQ(otazka, u"Naozaj chceš nenávratne odstrániť súbor 'E:\\Music\\a.mp3' ?"_s);
    EXPECT_EQ(tlacidla, u"ÁNO;NIE"_s);
    EXPECT_FALSE(mal_vlastnika);
    EXPECT_FALSE(disky->exists(u"E:\\Music\\a.mp3"_s));
    EXPECT_EQ(horne_texty(Tview()), QStringList{u"b.mp3"_s});
}

// As in the menu, where "operácie so súborom" is switched off for a playlist's entries.
TEST_F(FilesTest, TheDeleteKeyLeavesAPlaylistsEntryAndItsFileAlone) {
    // The playlist's line is relative to the playlist's own folder: "..\Rock\a.mp3" in E:\Live is
    // E:\Rock\a.mp3, the file that must survive.
    spusti({"Rock/a.mp3=AAA", "Live/live.m3u=..\\Rock\\a.mp3\r\n"});
    otvor(u"E:\\Live\\"_s);
    QTreeWidgetItem* playlist = uzol(Tview(), u"live.m3u"_s);
    ASSERT_NE(playlist, nullptr);
    rozbal(playlist);
    ASSERT_EQ(playlist->childCount(), 1);
    klikni(Tview(), playlist->child(0));
    // The key's prefix "pl=" shows that the current item is the playlist's entry. If the click had
    // missed it, Delete would act on something else and the test would prove nothing.
    ASSERT_TRUE(di3::explorer::nodeKey(Tview()->currentItem()).startsWith(u"pl="_s));
    bool okno_sa_otvorilo = false;
    // Runs at the first turn of an event loop. If a question opened, that would be the question's
    // own loop, and closing it there lets keyClick return. If none opened, the loop runs later and
    // finds no modal window.
    QTimer::singleShot(0, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            okno_sa_otvorilo = true;
            w->close();
        }
    });
    QTest::keyClick(Tview(), Qt::Key_Delete);
    dokonci_akcie();
    QCoreApplication::processEvents();
    EXPECT_FALSE(okno_sa_otvorilo);
    EXPECT_EQ(disky->read(u"E:\\Rock\\a.mp3"_s), "AAA");
}

TEST_F(FilesTest, AnEntryWhoseFileIsGoneDoesNothingAtAll) {
    spusti({"Music/a.mp3=AAA"});
    chosenFile(u"E:\\Music\\"_s, u"a.mp3"_s);
    ASSERT_TRUE(QFile::remove(disky->host(u"E:\\Music\\a.mp3"_s)));
    for (const char* entry : {"kopirovat_subor", "kopirovat_do", "zmazat_subor"}) {
        // A window that opened would be found (and closed) by this once its own event loop runs.
        bool okno_sa_otvorilo = false;
        QTimer::singleShot(0, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                okno_sa_otvorilo = true;
                w->close();
            }
        });
        triggerEntry(entry);
        QCoreApplication::processEvents();
        EXPECT_FALSE(okno_sa_otvorilo) << entry;
    }
    EXPECT_TRUE(znacka().isEmpty());
}

TEST_F(FilesTest, ADriveRootGivesADestinationRightUnderTheDrive) {
    spusti({"Music/a.mp3=AAA"});
    chosenFile(u"E:\\Music\\"_s, u"a.mp3"_s);
    auto adresar = odpovedz_adresar(u"E:\\"_s);
    triggerEntry("kopirovat_do");
    EXPECT_EQ(disky->read(u"E:\\a.mp3"_s), "AAA");
}

TEST_F(FilesTest, ASameNamedReadOnlyFileInTheChosenFolderIsReplacedSilently) {
    spusti({"Music/a.mp3=AAA", "Rock/a.mp3=old"});
    disky->setMode(u"E:\\Rock\\a.mp3"_s, 0444);
    chosenFile(u"E:\\Music\\"_s, u"a.mp3"_s);
    auto adresar = odpovedz_adresar(u"E:\\Rock\\"_s);
    triggerEntry("kopirovat_do");
    EXPECT_EQ(disky->read(u"E:\\Rock\\a.mp3"_s), "AAA");
    EXPECT_TRUE(pole("txtodkaz")->text().isEmpty());
}

TEST_F(FilesTest, CopyOrMoveIntoTheFilesOwnFolderFailsAndKeepsTheFile) {
    spusti({"Music/a.mp3=AAA"});
    chosenFile(u"E:\\Music\\"_s, u"a.mp3"_s);
    pole("txtsubor")->setText(u"copy:E:\\Music\\a.mp3"_s);
    for (const char* entry : {"kopirovat_do", "preunut_do"}) {
        std::unique_ptr<ModalnaOdpoved> box;
        auto adresar = odpovedz_adresar(u"E:\\Music\\"_s, [&] { box = odpovedz(1); });
        triggerEntry(entry);
        ASSERT_TRUE(box && box->odpovedane()) << entry;
        EXPECT_EQ(nadpis, u"CHYBA"_s);
        EXPECT_TRUE(otazka.startsWith(u"Došlo k neočakávanej chybe (č. 70)\rVýpis správy chyby:\r"_s))
            << otazka.toStdString();
        EXPECT_TRUE(otazka.endsWith(std::string_view(entry) == "kopirovat_do"
                                        ? u"\rPrístup bol odmietnutý. Súbor nie je možné skopírovať sám na seba."_s
                                        : u"\rPrístup bol odmietnutý. Súbor nie je možné presunúť sám na seba."_s))
            << otazka.toStdString();
        EXPECT_EQ(tlacidla, u"Rozumiem ..."_s);
        EXPECT_FALSE(mal_vlastnika);
        EXPECT_EQ(disky->read(u"E:\\Music\\a.mp3"_s), "AAA");
        EXPECT_EQ(znacka(), u"copy:E:\\Music\\a.mp3"_s);
        EXPECT_TRUE(pole("txtodkaz")->text().isEmpty());
    }
}

TEST_F(FilesTest, AReplaceThatFailsOnAFullDiskKeepsTheOldDestination) {
    TmpfsMount maly("1m");
    if (!maly.mounted())
        GTEST_SKIP() << maly.reason().toStdString();
    spusti({"Music/a.mp3=AAA"});
    disky->file(u"E:\\Music\\a.mp3"_s, QByteArray(4 << 20, 'a'));
    {
        QFile stary(maly.path() + u"/a.mp3"_s);
        ASSERT_TRUE(stary.open(QIODevice::WriteOnly));
        stary.write("old destination");
    }
    ASSERT_TRUE(QFile::setPermissions(maly.path() + u"/a.mp3"_s, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                                     QFileDevice::ReadOther));
    disky->mapDrive(u'D', maly.path());
    spusti_znova();
    chosenFile(u"E:\\Music\\"_s, u"a.mp3"_s);
    std::unique_ptr<ModalnaOdpoved> box;
    auto adresar = odpovedz_adresar(u"D:\\"_s, [&] { box = odpovedz(1); });
    triggerEntry("kopirovat_do");

    ASSERT_TRUE(box && box->odpovedane());
    EXPECT_TRUE(otazka.startsWith(u"Došlo k neočakávanej chybe (č. 61)"_s)) << otazka.toStdString();
    EXPECT_EQ(disky->read(u"D:\\a.mp3"_s), "old destination");
    EXPECT_TRUE(fs->info(u"D:\\a.mp3"_s)->readOnly); // read-only as it was
    EXPECT_TRUE(docasne(maly.path()).isEmpty());
}

TEST_F(FilesTest, AMoveAcrossTwoFileSystemsEndsWithOneWholeFile) {
    TmpfsMount iny("8m");
    if (!iny.mounted())
        GTEST_SKIP() << iny.reason().toStdString();
    spusti({"Music/a.mp3=AAA", "Music/big.mp3="});
    disky->file(u"E:\\Music\\big.mp3"_s, QByteArray(12 << 20, 'b'));
    disky->mapDrive(u'D', iny.path());
    spusti_znova();

    chosenFile(u"E:\\Music\\"_s, u"a.mp3"_s);
    auto adresar = odpovedz_adresar(u"D:\\"_s);
    triggerEntry("preunut_do");
    EXPECT_FALSE(disky->exists(u"E:\\Music\\a.mp3"_s));
    EXPECT_EQ(disky->read(u"D:\\a.mp3"_s), "AAA");

    // Too big for the other disk: the source stays whole, and nothing is left there.
    klikni(Tview(), uzol(Tview(), u"big.mp3"_s));
    std::unique_ptr<ModalnaOdpoved> box;
    adresar = odpovedz_adresar(u"D:\\"_s, [&] { box = odpovedz(1); });
    triggerEntry("preunut_do");
    ASSERT_TRUE(box && box->odpovedane());
    EXPECT_TRUE(otazka.startsWith(u"Došlo k neočakávanej chybe (č. 61)"_s)) << otazka.toStdString();
    EXPECT_EQ(QFileInfo(disky->host(u"E:\\Music\\big.mp3"_s)).size(), 12 << 20);
    EXPECT_FALSE(disky->exists(u"D:\\big.mp3"_s));
    EXPECT_TRUE(docasne(iny.path()).isEmpty());
}

namespace {

// E:\Music\big.mp3 (256 MB) being copied into E:\Rock, and E:\Music\a.mp3 clicked in the list meanwhile.
class CopyUnderWay : public FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        spusti({"Music/a.mp3=AAA", "Music/big.mp3=", "Rock/"});
        vyhradeny_subor(disky->host(u"E:\\Music\\big.mp3"_s), qint64(256) << 20);
        chosenFile(u"E:\\Music\\"_s, u"big.mp3"_s);
        adresar_ = odpovedz_adresar(u"E:\\Rock\\"_s);
        polozka("kopirovat_do")->trigger();
        klikni(Tview(), uzol(Tview(), u"a.mp3"_s));
    }

private:
    std::unique_ptr<ModalnaOdpoved> adresar_;
};

} // namespace

TEST_F(CopyUnderWay, AnActionAskedForDuringACopyWaitsForIt) {
    // Marked while the copy runs: the mark comes after the copy's own end, which drops the mark.
    polozka("kopirovat_subor")->trigger();
    dokonci_akcie();
    EXPECT_EQ(znacka(), u"copy:E:\\Music\\a.mp3"_s);
    EXPECT_EQ(QFileInfo(disky->host(u"E:\\Rock\\big.mp3"_s)).size(), qint64(256) << 20);
}

// An action that reads the list itself (a rename) and was asked for during a copy runs once the copy has
// ended and the list that the copy's end asked for is shown.
TEST_F(CopyUnderWay, ARenameAskedForDuringACopyWaitsForTheListAfterIt) {
    auto vstup = odpovedz_vstup(u"b"_s);
    polozka("premenovat_subor")->trigger();
    dokonci_akcie();
    ASSERT_TRUE(vstup->odpovedane());
    EXPECT_EQ(vstup_otazka, u"Napíš nový názov súboru \na.mp3"_s);
    EXPECT_EQ(disky->read(u"E:\\Music\\b.mp3"_s), "AAA");
    EXPECT_EQ(horne_texty(Tview()), (QStringList{u"b.mp3"_s, u"big.mp3"_s}));
    EXPECT_EQ(QFileInfo(disky->host(u"E:\\Rock\\big.mp3"_s)).size(), qint64(256) << 20);
}

TEST_F(FilesTest, ALongCopyShowsItsProgressAndClosingTheExplorerStopsItWithoutAPartialFile) {
    spusti({"Music/big.mp3=", "Rock/"});
    vyhradeny_subor(disky->host(u"E:\\Music\\big.mp3"_s), qint64(4) << 30);
    chosenFile(u"E:\\Music\\"_s, u"big.mp3"_s);
    const QString pred = lblbar();
    auto adresar = odpovedz_adresar(u"E:\\Rock\\"_s);
    polozka("kopirovat_do")->trigger();
    ASSERT_TRUE(adresar->odpovedane());
    // Half a second into the copy the status line shows it, while the window goes on answering.
    ASSERT_TRUE(QTest::qWaitFor([&] { return lblbar().startsWith(u"Kopírujem big.mp3: "_s); }, 10000)) << lblbar().toStdString();
    EXPECT_TRUE(lblbar().endsWith(u" %"_s));
    okno->close();
    dokonci_akcie();
    EXPECT_EQ(lblbar(), pred);
    EXPECT_FALSE(disky->exists(u"E:\\Rock\\big.mp3"_s));
    EXPECT_TRUE(docasne(disky->root(u'E') + u"/Rock"_s).isEmpty());
}

TEST_F(FilesTest, ACopyOrMoveOntoAFileNamedInOtherLettersAsksFirst) {
    spusti({"Music/a.mp3=AAA", "Rock/A.MP3=other"});
    chosenFile(u"E:\\Music\\"_s, u"a.mp3"_s);
    for (const char* entry : {"kopirovat_do", "preunut_do"}) {
        std::unique_ptr<ModalnaOdpoved> box;
        auto adresar = odpovedz_adresar(u"E:\\Rock\\"_s, [&] { box = odpovedz(2); });
        triggerEntry(entry);
        ASSERT_TRUE(box && box->odpovedane()) << entry;
        EXPECT_EQ(nadpis, std::string_view(entry) == "kopirovat_do" ? u"Kopírovať súbor"_s : u"Presunúť súbor"_s);
        EXPECT_EQ(otazka, u"Súbor 'E:\\Rock\\A.MP3' už existuje pod názvom, ktorý sa líši len veľkosťou písmen. "
                          u"Chceš ho nahradiť ?"_s);
        EXPECT_EQ(tlacidla, u"ÁNO;NIE"_s);
        EXPECT_FALSE(mal_vlastnika);
        EXPECT_EQ(QDir(disky->host(u"E:\\Rock"_s)).entryList(QDir::Files), QStringList{u"A.MP3"_s});
        EXPECT_EQ(disky->read(u"E:\\Rock\\A.MP3"_s), "other");
        EXPECT_EQ(disky->read(u"E:\\Music\\a.mp3"_s), "AAA");
        EXPECT_TRUE(pole("txtodkaz")->text().isEmpty());
    }
    std::unique_ptr<ModalnaOdpoved> box;
    auto adresar = odpovedz_adresar(u"E:\\Rock\\"_s, [&] { box = odpovedz(1); });
    triggerEntry("preunut_do");
    ASSERT_TRUE(box && box->odpovedane());
    EXPECT_FALSE(disky->exists(u"E:\\Music\\a.mp3"_s));
    EXPECT_EQ(QDir(disky->host(u"E:\\Rock"_s)).entryList(QDir::Files), QStringList{u"A.MP3"_s});
    EXPECT_EQ(disky->read(u"E:\\Rock\\A.MP3"_s), "AAA");
}

TEST_F(FilesTest, ADeleteThatFailsLeavesTheFileReadOnly) {
    spusti({"Music/a.mp3=AAA"});
    disky->setMode(u"E:\\Music\\a.mp3"_s, 0444);
    disky->setMode(u"E:\\Music"_s, 0555);
    chosenFile(u"E:\\Music\\"_s, u"a.mp3"_s);
    {
        const WithoutPrivileges ako_pouzivatel; // the folder's mode forbids the delete
        std::unique_ptr<ModalnaOdpoved> chyba;
        auto ano = odpovedz_a_potom(1, [&] { chyba = odpovedz(1); });
        triggerEntry("zmazat_subor");
        ASSERT_TRUE(chyba && chyba->odpovedane());
    }
    disky->setMode(u"E:\\Music"_s, 0755);
    EXPECT_TRUE(otazka.startsWith(u"Došlo k neočakávanej chybe (č. 70)"_s)) << otazka.toStdString();
    EXPECT_EQ(disky->read(u"E:\\Music\\a.mp3"_s), "AAA");
    EXPECT_TRUE(fs->info(u"E:\\Music\\a.mp3"_s)->readOnly);
}

TEST_F(FilesTest, AFifoNamedLikeAMusicFileIsNoFileOfTheListAndTheExplorerStillCloses) {
    // A FIFO, a link to one, and one named like a playlist, which would stop the listing if it were read.
    spusti({"Music/a.mp3=AAA", "Rock/"});
    for (const char* name : {"f.mp3", "g.m3u"})
        ASSERT_EQ(
            ::mkfifo(QFile::encodeName(disky->host(u"E:\\Music\\"_s + QString::fromUtf8(name))).constData(), 0644), 0);
    ASSERT_TRUE(QFile::link(disky->host(u"E:\\Music\\f.mp3"_s), disky->host(u"E:\\Music\\h.wav"_s)));
    otvor(u"E:\\Music\\"_s);
    EXPECT_NE(uzol(Tview(), u"a.mp3"_s), nullptr);
    for (const QString& name : {u"f.mp3"_s, u"g.m3u"_s, u"h.wav"_s})
        EXPECT_EQ(uzol(Tview(), name), nullptr) << name.toStdString();
    // Copying it straight is refused by the platform, before anything is opened or made.
    EXPECT_EQ(disky->fs().copyFile(u"E:\\Music\\f.mp3"_s, u"E:\\Rock\\"_s).number, 75);
    EXPECT_FALSE(disky->exists(u"E:\\Rock\\f.mp3"_s));
    okno->close();
    EXPECT_TRUE(docasne(disky->root(u'E') + u"/Rock"_s).isEmpty());
}

// The first argument chooses the verb, false for a copy and true for a move. The long copy's test
// waits for this same form in the status line.
TEST(FileActionTexts, TheProgressNamesTheFileAndThePerCentDone) {
    EXPECT_EQ(di3::files::FSOakcie::progressText(false, u"a.mp3"_s, 42), u"Kopírujem a.mp3: 42 %"_s);
    EXPECT_EQ(di3::files::FSOakcie::progressText(true, u"a.mp3"_s, 100), u"Presúvam a.mp3: 100 %"_s);
}
