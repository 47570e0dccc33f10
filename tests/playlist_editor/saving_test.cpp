// Saving through the save dialog, and the question about unsaved changes on closing.
#include "editor_fixture.h"

#include "platform/hostpaths.h"
#include "ui/hidden_field.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

class EditorSavingTest : public EditorTest {
protected:
    // E:\lists\a.m3u with two valid entries and an invalid link, listed in the explorer.
    frmplejlist* nacitany() {
        spusti({"E:lists/a.mp3", "E:lists/sub/b.mp3", "E:music/c.wav", "D:d.wma",
                "E:lists/a.m3u=a.mp3\r\ngone.mp3\r\nsub\\b.mp3\r\n..\\music\\c.wav\r\nD:\\d.wma\r\n"},
               "EDC");
        return editor(u"E:\\lists\\a.m3u"_s);
    }
    // Saves as `ciel` with the answer `relativne` (1 yes, 2 no) and takes the success message.
    void uloz(frmplejlist* e, const QString& ciel, int relativne,
              std::function<void(di3::ui::SaveDialog*)> pozri = {}) {
        Odpovede o({ulozit_ako(ciel, std::move(pozri)), tlacidlo(relativne), tlacidlo(1)});
        run(e, e->ulozit_ako_plejlist);
    }
};

TEST_F(EditorSavingTest, PlsByTheLowerCaseNameOnly) {
    frmplejlist* e = nacitany();
    e->zmena = true;
    uloz(e, u"E:\\lists\\x.pls"_s, 2);
    ASSERT_EQ(boxy.size(), 2);
    EXPECT_EQ(boxy[0].nadpis, u"Relatívne odkazy"_s);
    EXPECT_EQ(boxy[0].otazka,
              u"Chceš použiť v playliste relatívne odkazy na súbory vzhľadom k umiestneniu playlistu ?"_s);
    EXPECT_EQ(boxy[1].nadpis, u"Nový playlist"_s);
    EXPECT_EQ(boxy[1].otazka, u"Playlist bol úspešne vytvorený (aktualizovaný)."_s);
    EXPECT_EQ(boxy[1].tlacidla, u"Fajn ..."_s);
    EXPECT_EQ(disky->read(u"E:\\lists\\x.pls"_s),
              QByteArray("[playlist]\r\nFile1=E:\\lists\\a.mp3\r\nFile2=E:\\lists\\sub\\b.mp3\r\n"
                         "File3=E:\\lists\\..\\music\\c.wav\r\nFile4=D:\\d.wma\r\nNumberOfEntries=4\r\n"));
    EXPECT_FALSE(e->zmena);

    uloz(e, u"E:\\lists\\Y.PLS"_s, 2);
    EXPECT_TRUE(disky->read(u"E:\\lists\\Y.PLS"_s).startsWith("E:\\lists\\a.mp3\r\nE:\\lists\\sub\\b.mp3\r\n"));
    // X.PLS is the file x.pls, with other letters: the save asks before it replaces it.
    boxy.clear();
    {
        Odpovede o({ulozit_ako(u"E:\\lists\\X.PLS"_s), tlacidlo(2)});
        run(e, e->ulozit_ako_plejlist);
    }
    ASSERT_EQ(boxy.size(), 1);
    EXPECT_EQ(boxy[0].otazka, u"Súbor 'E:\\lists\\x.pls' už existuje pod názvom, ktorý sa líši len veľkosťou písmen. "
                              u"Chceš ho nahradiť ?"_s);
    EXPECT_TRUE(disky->read(u"E:\\lists\\x.pls"_s).startsWith("[playlist]"));
    // The list and the path label are as they were.
    EXPECT_EQ(e->lblplejlist->text(), u"E:\\lists\\a.m3u"_s);
    EXPECT_EQ(e->Lview->topLevelItemCount(), 5);
}

TEST_F(EditorSavingTest, RelativeLinks) {
    frmplejlist* e = nacitany();
    uloz(e, u"E:\\lists\\r.m3u"_s, 1);
    // Own folder, a sub-folder, elsewhere on the drive, another drive.
    EXPECT_EQ(disky->read(u"E:\\lists\\r.m3u"_s),
              QByteArray("a.mp3\r\nsub\\b.mp3\r\n..\\music\\c.wav\r\nD:\\d.wma\r\n"));
    // Into a drive's root: everything of that drive below it, never "..".
    uloz(e, u"E:\\root.m3u"_s, 1);
    EXPECT_EQ(disky->read(u"E:\\root.m3u"_s),
              QByteArray("lists\\a.mp3\r\nlists\\sub\\b.mp3\r\nlists\\..\\music\\c.wav\r\nD:\\d.wma\r\n"));
}

TEST_F(EditorSavingTest, TheDialogStartsAtTheLoadedPlaylist) {
    frmplejlist* e = nacitany();
    QString priecinok, meno, filter;
    uloz(e, u"E:\\lists\\y.m3u"_s, 2, [&](di3::ui::SaveDialog* d) {
        priecinok = d->folder();
        meno = d->name();
        filter = d->filters().value(d->filter());
        EXPECT_EQ(d->windowTitle(), u"Uložiť playlist"_s);
        EXPECT_EQ(d->filters(),
                  (QStringList{u"Playlist Winampu (*.m3u)"_s, u"Playlist PLS (*.pls)"_s, u"textový súbor (*.txt)"_s,
                               u"Playlist M3U8 (*.m3u8)"_s, u"Playlist XSPF (*.xspf)"_s}));
    });
    EXPECT_EQ(priecinok, u"E:\\lists\\"_s);
    EXPECT_EQ(meno, u"a.m3u"_s) << "the name a with the M3U type's extension";
    EXPECT_EQ(filter, u"Playlist Winampu (*.m3u)"_s);

    // A TXT playlist gets the TXT filter; a new playlist starts in the folder the explorer lists.
    disky->file(u"E:\\lists\\b.txt"_s, "a.mp3\r\n");
    frmplejlist* txt = editor(u"E:\\lists\\b.txt"_s);
    uloz(txt, u"E:\\lists\\z.txt"_s, 2, [&](di3::ui::SaveDialog* d) { filter = d->filters().value(d->filter()); });
    EXPECT_EQ(filter, u"textový súbor (*.txt)"_s);
    // An M3U8 or XSPF playlist: its name without its longer extension, and its own type.
    disky->file(u"E:\\lists\\mix.m3u8"_s, "#EXTM3U\na.mp3\n");
    disky->file(u"E:\\lists\\mix.xspf"_s, "<?xml version=\"1.0\"?><playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\">"
                                          "<trackList><track><location>a.mp3</location></track></trackList></playlist>");
    for (const QString& pripona : {u"m3u8"_s, u"xspf"_s}) {
        frmplejlist* iny = editor(u"E:\\lists\\mix."_s + pripona);
        ASSERT_EQ(iny->Lview->topLevelItemCount(), 1) << pripona.toStdString();
        uloz(iny, u"E:\\lists\\z."_s + pripona, 2, [&](di3::ui::SaveDialog* d) {
            meno = d->name();
            filter = d->filters().value(d->filter());
        });
        EXPECT_EQ(meno, u"mix."_s + pripona);
        EXPECT_TRUE(filter.endsWith(u"(*."_s + pripona + u')')) << filter.toStdString();
    }
    otvor(u"E:\\music\\"_s);
    frmplejlist* novy = editor(u"nový playlist"_s);
    uloz(novy, u"E:\\music\\n.m3u"_s, 2, [&](di3::ui::SaveDialog* d) { priecinok = d->folder(); });
    EXPECT_EQ(priecinok, u"E:\\music\\"_s);
}

// The explorer lists its folder again only for a new file there: not for a replaced one, nor for one elsewhere
// (a file put there behind its back shows whether it did).
TEST_F(EditorSavingTest, ANewFileInTheListedFolderIsListed) {
    frmplejlist* e = nacitany();
    otvor(u"E:\\lists\\"_s);
    ASSERT_EQ(uzol(Tview(), u"new.m3u"_s), nullptr);
    disky->file(u"E:\\lists\\first.mp3"_s);
    uloz(e, u"E:\\lists\\new.m3u"_s, 2);
    waitForFileList(*okno);
    EXPECT_NE(uzol(Tview(), u"new.m3u"_s), nullptr);
    EXPECT_NE(uzol(Tview(), u"first.mp3"_s), nullptr);
    disky->file(u"E:\\lists\\later.mp3"_s);
    boxy.clear();
    {
        Odpovede o({ulozit_ako(u"E:\\lists\\new.m3u"_s), tlacidlo(1), tlacidlo(2), tlacidlo(1)}); // replaced
        run(e, e->ulozit_ako_plejlist);
    }
    uloz(e, u"E:\\music\\new.m3u"_s, 2);
    ASSERT_EQ(boxy.size(), 5);
    EXPECT_EQ(boxy[2].otazka, u"Playlist bol úspešne vytvorený (aktualizovaný)."_s);
    waitForFileList(*okno);
    EXPECT_EQ(uzol(Tview(), u"later.mp3"_s), nullptr);
}

TEST_F(EditorSavingTest, CancellingTheDialogChangesNothing) {
    frmplejlist* e = nacitany();
    e->zmena = true;
    {
        Odpovede o({zrus_dialog()});
        run(e, e->ulozit_ako_plejlist);
    }
    EXPECT_TRUE(boxy.isEmpty());
    EXPECT_TRUE(e->zmena);
}

TEST_F(EditorSavingTest, AFailedSaveSaysSoAndKeepsTheOldFile) {
    frmplejlist* e = nacitany();
    e->zmena = true;
    // Read-only and hidden: the save may not replace it.
    disky->file(u"E:\\lists\\.old.m3u"_s, "old\r\n");
    disky->setMode(u"E:\\lists\\.old.m3u"_s, 0444);
    {
        Odpovede o({ulozit_ako(u"E:\\lists\\.old.m3u"_s), prepisat(), tlacidlo(2), tlacidlo(1)});
        run(e, e->ulozit_ako_plejlist);
    }
    ASSERT_EQ(boxy.size(), 2);
    EXPECT_EQ(boxy[1].nadpis, u"CHYBA"_s);
    EXPECT_TRUE(boxy[1].otazka.startsWith(u"Playlist sa nepodarilo uložiť do súboru 'E:\\lists\\.old.m3u'"_s))
        << boxy[1].otazka.toStdString();
    EXPECT_TRUE(boxy[1].otazka.endsWith(u"\rPôvodný súbor zostal nezmenený."_s));
    EXPECT_EQ(disky->read(u"E:\\lists\\.old.m3u"_s), QByteArray("old\r\n"));
    EXPECT_TRUE(e->zmena);

    // Closing with ÁNO and the same failure keeps the window open with its changes.
    boxy.clear();
    {
        Odpovede o({tlacidlo(1), ulozit_ako(u"E:\\lists\\.old.m3u"_s), prepisat(), tlacidlo(2), tlacidlo(1)});
        EXPECT_FALSE(e->close());
    }
    ASSERT_EQ(boxy.size(), 3);
    EXPECT_EQ(boxy[2].nadpis, u"CHYBA"_s);
    EXPECT_TRUE(e->isVisible());
    EXPECT_TRUE(e->zmena);
}

TEST_F(EditorSavingTest, ALinkToAFileOnNoDriveIsNotWrittenThrough) {
    frmplejlist* e = nacitany();
    e->zmena = true;
    const QString outside = disky->root() + u"/outside.m3u"_s;
    QFile f(outside);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("mine") == 4);
    f.close();
    ASSERT_TRUE(QFile::link(outside, disky->host(u"E:\\lists\\link.m3u"_s)));
    {
        Odpovede o({ulozit_ako(u"E:\\lists\\link.m3u"_s), prepisat(), tlacidlo(2), tlacidlo(1)});
        run(e, e->ulozit_ako_plejlist);
    }
    ASSERT_EQ(boxy.size(), 2);
    EXPECT_EQ(boxy[1].nadpis, u"CHYBA"_s);
    EXPECT_TRUE(boxy[1].otazka.contains(u"Prístup bol odmietnutý."_s)) << boxy[1].otazka.toStdString();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "mine");
    EXPECT_TRUE(QFileInfo(disky->host(u"E:\\lists\\link.m3u"_s)).isSymLink());
    EXPECT_TRUE(e->zmena);
}

TEST_F(EditorSavingTest, NamesThatAreNotUtf8AreWrittenAsTheirBytesOrTheSaveIsRefused) {
    // A playlist as the editor writes such names: UTF-8 holding their own bytes, after a byte-order mark.
    spusti({"E:lists/"}, "EC");
    disky->file(u"E:\\lists\\in.m3u"_s, "\xEF\xBB\xBF" "a\xe9.mp3\r\na\xe8.mp3\r\n\xC5\xBE.mp3\r\n");
    for (const char* meno : {"a\xe9.mp3", "a\xe8.mp3", "\xC5\xBE.mp3"})
        disky->hostFile(u"E:\\lists\\"_s + di3::platform::hostText(meno));
    frmplejlist* e = editor(u"E:\\lists\\in.m3u"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return e->Lview->topLevelItemCount() == 3; }, 5000));
    EXPECT_EQ(e->Lview->topLevelItem(0)->text(0), u"a\uFFFD.mp3"_s); // shown with a replacement mark

    // Each item is its own file, written back by its bytes.
    uloz(e, u"E:\\lists\\out.m3u"_s, 2);
    ASSERT_EQ(boxy.size(), 2);
    EXPECT_EQ(boxy[1].nadpis, u"Nový playlist"_s);
    EXPECT_EQ(disky->read(u"E:\\lists\\out.m3u"_s),
              QByteArray("\xEF\xBB\xBF" "E:\\lists\\a\xe9.mp3\r\nE:\\lists\\a\xe8.mp3\r\nE:\\lists\\\xC5\xBE.mp3\r\n"));

    // windows-1250 cannot hold the bytes: the save is refused, naming the entry, and nothing is written.
    nastavenia.playlistEncoding = "windows-1250";
    boxy.clear();
    e->zmena = true;
    uloz(e, u"E:\\lists\\ansi.pls"_s, 1);
    ASSERT_EQ(boxy.size(), 2);
    EXPECT_EQ(boxy[1].nadpis, u"CHYBA"_s);
    EXPECT_TRUE(boxy[1].otazka.startsWith(u"Playlist sa nepodarilo uložiť do súboru 'E:\\lists\\ansi.pls': "_s))
        << boxy[1].otazka.toStdString();
    EXPECT_TRUE(boxy[1].otazka.contains(u"File1=a\uFFFD.mp3'"_s)) << boxy[1].otazka.toStdString();
    EXPECT_FALSE(disky->exists(u"E:\\lists\\ansi.pls"_s));
    EXPECT_TRUE(e->zmena);
}

TEST_F(EditorSavingTest, TheCloseQuestionAfterAChangeOnly) {
    frmplejlist* e = nacitany();
    // Unchanged: no question.
    EXPECT_TRUE(e->close());
    EXPECT_TRUE(boxy.isEmpty());

    e = editor(u"E:\\lists\\a.m3u"_s);
    e->odstranit_polozku->trigger();
    {
        Odpovede o({tlacidlo(3)});
        EXPECT_FALSE(e->close());
    }
    ASSERT_EQ(boxy.size(), 1);
    EXPECT_EQ(boxy[0].nadpis, u"Uložiť zmeny ?"_s);
    EXPECT_EQ(boxy[0].otazka, u"Pri úpravách playlistu došlo k zmenám, chceš playlist uložiť teraz ?"_s);
    EXPECT_EQ(boxy[0].tlacidla, u"ÁNO;NIE;STORNO"_s);
    EXPECT_EQ(e->Lview->topLevelItemCount(), 4);

    // ÁNO saves, then closes; after a save nothing is asked.
    {
        Odpovede o({tlacidlo(1), ulozit_ako(u"E:\\lists\\s.m3u"_s), tlacidlo(2), tlacidlo(1)});
        EXPECT_TRUE(e->close());
    }
    EXPECT_TRUE(disky->exists(u"E:\\lists\\s.m3u"_s));

    e = editor(u"E:\\lists\\a.m3u"_s);
    e->odstranit_polozku->trigger();
    uloz(e, u"E:\\lists\\t.m3u"_s, 2);
    boxy.clear();
    EXPECT_TRUE(e->close());
    EXPECT_TRUE(boxy.isEmpty());

    // NIE closes without saving; ÁNO with the dialog cancelled closes too.
    for (const QList<Odpovede::Krok>& kroky : {QList<Odpovede::Krok>{tlacidlo(2)}, {tlacidlo(1), zrus_dialog()}}) {
        e = editor(u"E:\\lists\\a.m3u"_s);
        e->odstranit_polozku->trigger();
        Odpovede o(kroky);
        EXPECT_TRUE(e->close());
        EXPECT_EQ(o.zostava(), 0);
    }
}

TEST_F(EditorSavingTest, TheExplorersShutdownAsksTooAndStornoKeepsItOpen) {
    frmplejlist* e = nacitany();
    frmplejlist* nezmeneny = editor(u"E:\\lists\\a.m3u"_s);
    e->odstranit_polozku->trigger();
    {
        Odpovede o({tlacidlo(3)});
        EXPECT_FALSE(okno->close());
    }
    ASSERT_EQ(boxy.size(), 1);
    EXPECT_EQ(boxy[0].nadpis, u"Uložiť zmeny ?"_s);
    EXPECT_TRUE(okno->isVisible());
    EXPECT_TRUE(e->isVisible());
    EXPECT_FALSE(di3::ui::windowsWithTagPrefix(u"vrbalinfrmplejlist"_s).contains(nezmeneny));
    {
        Odpovede o({tlacidlo(2)});
        EXPECT_TRUE(okno->close());
    }
    EXPECT_FALSE(okno->isVisible());
}

} // namespace

TEST_F(EditorSavingTest, ForPlayersOnOtherSystems) {
    frmplejlist* e = nacitany();
    // A tag in the settings' code page ("\xC8" is Č in windows-1250).
    disky->file(u"E:\\lists\\a.mp3"_s, QByteArray(10, 'x') + "TAG" + QByteArray("Song").leftJustified(30, '\0') +
                                           QByteArray("\xC8ierna").leftJustified(30, ' ') + QByteArray(65, '\0'));
    uloz(e, u"E:\\lists\\r.m3u8"_s, 1, [](di3::ui::SaveDialog* d) {
        d->cmbtyp->setCurrentIndex(int(d->filters().indexOf(u"Playlist M3U8 (*.m3u8)"_s)));
    });
    EXPECT_EQ(QString::fromUtf8(disky->read(u"E:\\lists\\r.m3u8"_s)),
              u"#EXTM3U\n#EXTINF:-1,Čierna - Song\na.mp3\nsub/b.mp3\n../music/c.wav\n"_s + disky->root(u'D') +
                  u"/d.wma\n"_s);
    uloz(e, u"E:\\lists\\h.xspf"_s, 2);
    const QString xspf = QString::fromUtf8(disky->read(u"E:\\lists\\h.xspf"_s));
    EXPECT_TRUE(xspf.contains(u"<location>file://"_s + disky->root(u'E') + u"/music/c.wav</location>"_s))
        << xspf.toStdString();
    EXPECT_TRUE(xspf.contains(u"<title>Song</title>\n      <creator>Čierna</creator>"_s));
    // Loaded into the editor, each is the list it was saved from.
    for (const QString& saved : {u"E:\\lists\\r.m3u8"_s, u"E:\\lists\\h.xspf"_s}) {
        frmplejlist* znova = editor(saved);
        ASSERT_EQ(znova->Lview->topLevelItemCount(), 4) << saved.toStdString();
        for (int i = 0; i < 4; ++i)
            EXPECT_FALSE(cervena(znova, i)) << saved.toStdString() << " " << i;
    }
}
