// Saving the search results as a playlist through the save dialog: the questions about playlists with
// their answers, the lines written in display order, and a target that cannot be written.
#include "search_fixture.h"

#include "platform/hostpaths.h"
#include "platform/winpath.h"
#include "support/withoutprivileges.h"
#include "ui/message_box_values.h"
#include "ui/save_dialog_window.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <list>
#include <memory>
#include <vector>

namespace {

using Krok = Odpovede::Krok;

// subor and box prepare answers; uloz runs them in order while the save is going on. Message boxes
// leave their text in boxy and the save dialog does not, so the size of boxy is the number of
// boxes shown.
class SaveTest : public SearchTest {
protected:
    // The save dialog's answer: the file at this drive path.
    Krok subor(const QString& cesta) {
        // The path is captured by value because the step runs later, when the caller's temporary
        // string is gone. ASSERT_NE leaves this lambda, not the test.
        return [cesta](QWidget* w) {
            auto* d = qobject_cast<di3::ui::SaveDialog*>(w);
            ASSERT_NE(d, nullptr);
            d->setFolder(di3::winpath::parentFolder(cesta));
            d->txtnazov->setText(di3::winpath::fileName(cesta));
            ::klikni(d, QStringLiteral("Iulozit"));
        };
    }
    // A message box's answer: its button `tlacidlo`, keeping what it said.
    Krok box(int tlacidlo) {
        return [this, tlacidlo](QWidget* w) {
            // Title and question are read before the click, while this box is the one showing.
            // They are joined by '|', the form in which the tests write what they expect.
            boxy << di3::ui::box_nadpis + u'|' + di3::ui::box_otazka;
            ::klikni(w, u"Itlačítko" + QString::number(tlacidlo));
        };
    }
    // Saves with the modal windows that follow answered in order, each when it shows.
    void uloz(QList<Krok> kroky) {
        // The answers must be waiting before the trigger, since the windows show while it runs. A
        // step left over at the end fails the test.
        Odpovede o(std::move(kroky));
        hladanie()->uloz_playlist->trigger();
        EXPECT_EQ(o.zostava(), 0) << "a window that was to be answered did not show";
    }

    // uloz does not empty this, so a test that saves twice clears it in between.
    QStringList boxy;
};

// The question for music and playlists together, in the form that box() keeps.
const QString spolu = QStringLiteral("Čo s playlistmi ?|Zoznam obsahuje aj playlisty, chceš ich pridať do "
                                     "novovytvoreného playlistu ?");
// The question when the list holds nothing but playlists.
const QString len = QStringLiteral("Čo s playlistmi ?|Zoznam obsahuje len playlisty, chceš i napriek tomu zostaviť "
                                   "z nich nový playlist ?");

TEST_F(SaveTest, MusicWithAPlaylistAsksAndWritesThePlaylistOnlyOnYes) {
    spusti({"Hudba/c.mp3", "Hudba/a.mp3", "Hudba/b.m3u", "Hudba/Album/d.mp3", "Ciel/"});
    hladaj(QStringLiteral("E:\\Hudba\\"));
    // Descending, so that the lines can show they follow the display. d.mp3 comes first although
    // it lies in Album: the order goes by file name, not by path.
    hladanie()->zostupne->trigger();

    // No leaves b.m3u out and still saves the three music files; the last button closes the
    // success message.
    uloz({subor(QStringLiteral("E:\\Ciel\\nie.m3u")), box(2), box(1)});
    EXPECT_EQ(boxy, (QStringList{spolu, QStringLiteral("Hotovo|Playlist 'E:\\Ciel\\nie.m3u' bol vytvorený.")}));
    EXPECT_EQ(disky->read(QStringLiteral("E:\\Ciel\\nie.m3u")),
              QByteArray("E:\\Hudba\\Album\\d.mp3\r\nE:\\Hudba\\c.mp3\r\nE:\\Hudba\\a.mp3\r\n"));

    boxy.clear();
    // The name has no extension and is kept as it is; the lines have the same form as in nie.m3u,
    // now with b.m3u in its place between c and a.
    uloz({subor(QStringLiteral("E:\\Ciel\\ano")), box(1), box(1)});
    EXPECT_EQ(boxy.size(), 2);
    EXPECT_EQ(disky->read(QStringLiteral("E:\\Ciel\\ano")),
              QByteArray("E:\\Hudba\\Album\\d.mp3\r\nE:\\Hudba\\c.mp3\r\nE:\\Hudba\\b.m3u\r\nE:\\Hudba\\a.mp3\r\n"));
}

TEST_F(SaveTest, OnlyPlaylistsDeclinedWriteNothingAndSayNothing) {
    spusti({"Hudba/a.pls", "Hudba/b.m3u", "Ciel/"});
    hladaj(QStringLiteral("E:\\Hudba\\"));
    // With playlists alone, No ends the whole save: no step follows for a message, and no file
    // appears. In the mixed list above, No drops just the playlists.
    uloz({subor(QStringLiteral("E:\\Ciel\\x.txt")), box(2)});
    EXPECT_EQ(boxy, QStringList{len});
    EXPECT_FALSE(disky->exists(QStringLiteral("E:\\Ciel\\x.txt")));

    boxy.clear();
    uloz({subor(QStringLiteral("E:\\Ciel\\y.txt")), box(1), box(1)});
    EXPECT_EQ(boxy.size(), 2);
    EXPECT_EQ(disky->read(QStringLiteral("E:\\Ciel\\y.txt")), QByteArray("E:\\Hudba\\a.pls\r\nE:\\Hudba\\b.m3u\r\n"));
}

TEST_F(SaveTest, AsxPlaylistsAreWrittenWithoutAQuestion) {
    spusti({"Hudba/a.asx", "Ciel/"});
    hladaj(QStringLiteral("E:\\Hudba\\"));
    // One box, the success message. Were .asx counted as a playlist here, the question in len
    // would come first, as the list holds nothing else.
    uloz({subor(QStringLiteral("E:\\Ciel\\x.m3u")), box(1)});
    EXPECT_EQ(boxy, QStringList{QStringLiteral("Hotovo|Playlist 'E:\\Ciel\\x.m3u' bol vytvorený.")});
    EXPECT_EQ(disky->read(QStringLiteral("E:\\Ciel\\x.m3u")), QByteArray("E:\\Hudba\\a.asx\r\n"));
}

TEST_F(SaveTest, ATargetThatCannotBeWrittenIsReportedAndAnExistingFileKept) {
    spusti({"Hudba/a.mp3", "Ciel/stary.m3u=stary obsah\r\n"});
    hladaj(QStringLiteral("E:\\Hudba\\"));
    // Write permission is taken from the folder, not from the file: nothing can be created in it
    // or renamed into it.
    disky->setMode(QStringLiteral("E:\\Ciel"), 0555);
    // Permission bits do not hold back root, so under root the save could succeed and the test
    // would say nothing.
    WithoutPrivileges bez_prav;
    // The dialog asks before replacing the file: yes; then the message.
    uloz({subor(QStringLiteral("E:\\Ciel\\stary.m3u")), box(1), box(1)});
    // Given back before the assertions: a failing ASSERT_EQ leaves the test at once, and files in
    // a folder without write permission cannot be deleted.
    disky->setMode(QStringLiteral("E:\\Ciel"), 0755);
    ASSERT_EQ(boxy.size(), 2);
    EXPECT_EQ(boxy[0],
              QStringLiteral("Uložiť ako playlist...|Súbor 'E:\\Ciel\\stary.m3u' už existuje. Chceš ho nahradiť ?"));
    EXPECT_TRUE(boxy[1].startsWith(QStringLiteral("CHYBA|Playlist 'E:\\Ciel\\stary.m3u' sa nepodarilo uložiť")))
        << boxy[1].toStdString();
    EXPECT_EQ(disky->read(QStringLiteral("E:\\Ciel\\stary.m3u")), QByteArray("stary obsah\r\n"));
}

TEST_F(SaveTest, ALinkToAFileOnNoDriveIsNotWrittenThrough) {
    spusti({"Hudba/a.mp3", "Ciel/"});
    hladaj(QStringLiteral("E:\\Hudba\\"));
    // The file lies in the common root, beside the drives' folders and not inside one, so no drive
    // path leads to it except through the link.
    const QString outside = disky->root() + QStringLiteral("/outside.m3u");
    QFile f(outside);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("mine") == 4);
    f.close();
    ASSERT_TRUE(QFile::link(outside, disky->host(QStringLiteral("E:\\Ciel\\link.m3u"))));
    uloz({subor(QStringLiteral("E:\\Ciel\\link.m3u")), box(1), box(1)});
    ASSERT_EQ(boxy.size(), 2);
    EXPECT_TRUE(boxy[1].startsWith(QStringLiteral("CHYBA|Playlist 'E:\\Ciel\\link.m3u' sa nepodarilo uložiť")))
        << boxy[1].toStdString();
    EXPECT_TRUE(boxy[1].contains(QStringLiteral("Prístup bol odmietnutý."))) << boxy[1].toStdString();
    // Opened again to read what is on the disk now; a save that followed the link would have
    // replaced these four bytes.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("mine"));
}

TEST_F(SaveTest, NamesThatAreNotUtf8AreWrittenAsTheirBytesOrTheSaveIsRefused) {
    spusti({"Hudba/", "Ciel/"});
    // Neither byte is valid UTF-8 here, and both names show as the same text with a replacement
    // mark. They are two files that only their bytes tell apart.
    for (const char* meno : {"a\xe9.mp3", "a\xe8.mp3"})
        disky->hostFile(u"E:\\Hudba\\" + di3::platform::hostText(meno));
    hladaj(QStringLiteral("E:\\Hudba\\"));
    ASSERT_EQ(kluce().size(), 2);

    // In UTF-8 each line names its own file by its bytes.
    uloz({subor(QStringLiteral("E:\\Ciel\\x.m3u")), box(1)});
    EXPECT_EQ(boxy, QStringList{QStringLiteral("Hotovo|Playlist 'E:\\Ciel\\x.m3u' bol vytvorený.")});
    QByteArray riadky;
    // The expected lines are built from the results' own keys in their order, since names that
    // look alike give no order to write down. The next check makes sure both byte forms are really
    // among them.
    for (const QString& kluc : kluce())
        riadky += di3::platform::hostBytes(kluc) + "\r\n";
    EXPECT_TRUE(riadky.contains("E:\\Hudba\\a\xe9.mp3\r\n") && riadky.contains("E:\\Hudba\\a\xe8.mp3\r\n"));
    // The file starts with the UTF-8 byte-order mark, which the files with plain ASCII names in
    // the other tests do not have.
    EXPECT_EQ(disky->read(QStringLiteral("E:\\Ciel\\x.m3u")), "\xEF\xBB\xBF" + riadky);

    // windows-1250 cannot hold the bytes: the save is refused, naming the entry, and nothing is written.
    nastavenia.playlistEncoding = "windows-1250";
    boxy.clear();
    uloz({subor(QStringLiteral("E:\\Ciel\\y.m3u")), box(1)});
    ASSERT_EQ(boxy.size(), 1);
    EXPECT_TRUE(boxy.first().startsWith(QStringLiteral("CHYBA|Playlist 'E:\\Ciel\\y.m3u' sa nepodarilo uložiť: ")))
        << boxy.first().toStdString();
    // The message can show the name with the mark alone, so this holds whichever of the two
    // entries it names.
    EXPECT_TRUE(boxy.first().contains(QStringLiteral("'E:\\Hudba\\a\uFFFD.mp3'"))) << boxy.first().toStdString();
    EXPECT_TRUE(boxy.first().contains(QStringLiteral("windows-1250"))) << boxy.first().toStdString();
    EXPECT_FALSE(disky->exists(QStringLiteral("E:\\Ciel\\y.m3u")));
}

} // namespace

TEST_F(SaveTest, ForPlayersOnOtherSystemsWithTheirPlaylistsFound) {
    spusti({"Hudba/a.mp3", "Hudba/b.m3u8", "Hudba/c.xspf", "Ciel/"});
    hladaj(QStringLiteral("E:\\Hudba\\"));
    // M3U8 and XSPF are found as playlists are, and asked about as playlists are.
    uloz({subor(QStringLiteral("E:\\Ciel\\bez.m3u8")), box(2), box(1)});
    EXPECT_EQ(boxy, (QStringList{spolu, QStringLiteral("Hotovo|Playlist 'E:\\Ciel\\bez.m3u8' bol vytvorený.")}));
    const QByteArray hudba = QFile::encodeName(disky->root(u'E')) + "/Hudba/";
    EXPECT_EQ(disky->read(QStringLiteral("E:\\Ciel\\bez.m3u8")), "#EXTM3U\n" + hudba + "a.mp3\n");
    boxy.clear();
    uloz({subor(QStringLiteral("E:\\Ciel\\s.xspf")), box(1), box(1)});
    const QByteArray xspf = disky->read(QStringLiteral("E:\\Ciel\\s.xspf"));
    // Three entries: a.mp3 and, after the answer yes, the two playlists b.m3u8 and c.xspf.
    EXPECT_EQ(xspf.count(QByteArray("<location>file://" + hudba)), 3) << xspf.constData();
}

// The type chosen in the dialog (by the keyboard, as a user does) gives a name typed without an extension
// the extension of the other systems' types, and the extension gives the form; the window's own two types
// keep the name as typed.
TEST_F(SaveTest, TheChosenTypeGivesTheExtensionAndTheForm) {
    spusti({"Hudba/a.mp3", "Ciel/"});
    hladaj(QStringLiteral("E:\\Hudba\\"));
    const QByteArray hudba = QFile::encodeName(disky->root(u'E')) + "/Hudba/";
    struct Case {
        int downs; // Down presses in the type box, from the first type
        const char* typed;
        const char16_t* written;
        QByteArray starts;
    };
    // Three presses choose XSPF, so "Vysledky" becomes Vysledky.xspf and starts with "<?xml".
    // "Iny.m3u" under the same type keeps its name and gets plain path lines: the extension
    // decides the form, not the type.
    const QList<Case> cases = {
        {3, "Vysledky", u"E:\\Ciel\\Vysledky.xspf", "<?xml"},
        {2, "Vysledky", u"E:\\Ciel\\Vysledky.m3u8", "#EXTM3U\n" + hudba + "a.mp3\n"},
        {0, "Vysledky", u"E:\\Ciel\\Vysledky", "E:\\Hudba\\a.mp3\r\n"},
        {1, "zoznam", u"E:\\Ciel\\zoznam", "E:\\Hudba\\a.mp3\r\n"},
        {3, "Iny.m3u", u"E:\\Ciel\\Iny.m3u", "E:\\Hudba\\a.mp3\r\n"},
    };
    for (const Case& c : cases) {
        boxy.clear();
        // c is captured by reference, which is enough because uloz runs the step within the same
        // pass of the loop.
        const Krok dialog = [&c](QWidget* w) {
            auto* d = qobject_cast<di3::ui::SaveDialog*>(w);
            ASSERT_NE(d, nullptr);
            d->setFolder(QStringLiteral("E:\\Ciel\\"));
            d->cmbtyp->setFocus();
            // The presses count from the first type, so each new dialog has to open on it,
            // whatever the pass before chose.
            for (int i = 0; i < c.downs; ++i)
                QTest::keyClick(d->cmbtyp, Qt::Key_Down);
            d->txtnazov->setFocus();
            // Typing replaces the selection; a name already in the field would otherwise stay in
            // front of or behind the typed one.
            d->txtnazov->selectAll();
            QTest::keyClicks(d->txtnazov, QString::fromLatin1(c.typed));
            QTest::keyClick(d->txtnazov, Qt::Key_Return);
        };
        uloz({dialog, box(1)});
        const QString written = QString::fromUtf16(c.written);
        // The message has to give the name with the extension added, not the one typed.
        EXPECT_EQ(boxy, QStringList{u"Hotovo|Playlist '" + written + u"' bol vytvorený."}) << c.typed;
        EXPECT_TRUE(disky->read(written).startsWith(c.starts)) << written.toStdString();
    }
    // The first case's file is still there, since the later cases write under other names. Its
    // start was checked in the loop, its single entry here.
    const QByteArray xspf = disky->read(QStringLiteral("E:\\Ciel\\Vysledky.xspf"));
    EXPECT_EQ(xspf.count(QByteArray("<location>file://" + hudba + "a.mp3</location>")), 1) << xspf.constData();
}
