// The editor window, its numbering and its loading.
#include "editor_fixture.h"
#include "support/gatedfs.h"
#include "support/slowlookupfs.h"

#include "ui/drag_context.h"
#include "ui/list_scroll_bar.h"
#include "ui/zahlavie.h"

#include <QAction>
#include <QMenu>

#include <chrono>
#include <condition_variable>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// The number is taken when a window opens and given back when it closes. With 1 and 2 open and 1
// closed, the next editor gets 1 and the one after it 3, while the window numbered 2 keeps its
// number.
TEST_F(EditorTest, WindowsTakeTheSmallestFreeNumber) {
    spusti();
    // The tag is "vrbalinfrmplejlist" followed by the number. That prefix is 18 characters long,
    // so mid(18) of "vrbalinfrmplejlist2" leaves "2".
    const auto cislo = [](frmplejlist* e) { return di3::ui::windowTag(e).mid(18).toInt(); };
    frmplejlist* prve = editor(u"nový playlist"_s);
    frmplejlist* druhe = editor(u"nový playlist"_s);
    EXPECT_EQ(prve->PicZahlavie->text(), u" Editor playlistov 1"_s);
    EXPECT_EQ(di3::ui::windowTag(druhe), u"vrbalinfrmplejlist2"_s);
    EXPECT_EQ(druhe->PicZahlavie->text(), u" Editor playlistov 2"_s);
    EXPECT_EQ(druhe->windowTitle(), u"Editor playlistov 2"_s); // the caption task bars show

    // With 1 closed, counting the open windows would give the new one 2, the number of one still open.
    ASSERT_TRUE(prve->close());
    // Lets the events the close has posted run before the next editor looks for a free number.
    QCoreApplication::processEvents();
    frmplejlist* tretie = editor(u"nový playlist"_s);
    EXPECT_EQ(cislo(tretie), 1);
    EXPECT_EQ(cislo(editor(u"nový playlist"_s)), 3);
    EXPECT_EQ(cislo(druhe), 2);
}

TEST_F(EditorTest, LoadingGivesEveryEntryAKeyAndMarksInvalidLinks) {
    // Four lines give three entries. "#EXTINF:1,x.mp3" is kept because it ends in a known
    // extension, though no such file exists, and "not an entry" is dropped without using up a
    // number. The relative a.mp3 is looked for in the playlist's own folder, E:\lists.
    spusti({"E:lists/a.mp3", "E:lists/x.m3u=a.mp3\r\n#EXTINF:1,x.mp3\r\nC:\\missing.wav\r\nnot an entry\r\n"});
    frmplejlist* e = editor(u"E:\\lists\\x.m3u"_s);
    EXPECT_EQ(kluce(e), (QStringList{u"položka:1súbor=a.mp3"_s, u"položka:2súbor=#EXTINF:1,x.mp3"_s,
                                     u"položka:3súbor=C:\\missing.wav"_s}));
    // The key keeps the line as written, while the text shows the file name alone: C:\missing.wav
    // becomes missing.wav.
    EXPECT_EQ(texty(e), (QStringList{u"a.mp3"_s, u"#EXTINF:1,x.mp3"_s, u"missing.wav"_s}));
    EXPECT_FALSE(cervena(e, 0));
    EXPECT_TRUE(cervena(e, 1));
    EXPECT_TRUE(cervena(e, 2));
    EXPECT_EQ(e->povodne_poradie, kluce(e));
    EXPECT_EQ(e->pocet_poloziek, 3);
    EXPECT_EQ(e->lblpočet->text(), u"Počet odkazov v playliste: 3"_s);
    EXPECT_EQ(e->lblplejlist->text(), u"E:\\lists\\x.m3u"_s);
    // The load itself selects the first item and puts its resolved path in the status line;
    // nothing has been clicked yet.
    EXPECT_EQ(e->Lview->currentItem(), e->Lview->topLevelItem(0));
    EXPECT_EQ(e->lblbar->text(), u"E:\\lists\\a.mp3"_s);
    EXPECT_TRUE(e->info_o_subore->isEnabled());
    EXPECT_TRUE(e->ulozit_ako_plejlist->isEnabled());
    EXPECT_FALSE(e->zmena);

    klikni(e->Lview, e->Lview->topLevelItem(2));
    EXPECT_EQ(e->lblbar->text(), u"Odkaz na neexistujúci súbor"_s);
}

// The content is "a.mp3" and a line end with a zero byte after each character. The length 30 (16
// for the name and "=", 14 for the content) is given because a plain C string would end at the
// first zero. The digit 3 is written \x33, since "\0" followed by "3" would be read as one octal
// escape.
TEST_F(EditorTest, APlaylistThatIsNoTextSaysSo) {
    // Beside the folder the explorer lists at its start, whose error box would wait for an answer.
    spusti({std::string_view("E:lists/u16.m3u=a\0.\0m\0p\0\x33\0\r\0\n\0", 30)});
    frmplejlist* e = editor(u"E:\\lists\\u16.m3u"_s);
    EXPECT_FALSE(e->Lview->isEnabled());
    EXPECT_EQ(texty(e), QStringList{u"playlist nie je čitateľný text (neznáme kódovanie)"_s});
}

TEST_F(EditorTest, APlaylistWithoutEntriesShowsTheSwitchedOffList) {
    // Neither line is an entry: "readme" has no extension, and "songmp3" lacks the dot before mp3.
    spusti({"E:empty.m3u=readme\r\nC:\\music\\songmp3\r\n"});
    frmplejlist* e = editor(u"E:\\empty.m3u"_s);
    EXPECT_FALSE(e->Lview->isEnabled());
    EXPECT_EQ(texty(e), QStringList{u"neboli nájdené žiadne súbory"_s});
    // The message occupies a row of the list but has an empty key and is not counted, so
    // topLevelItemCount() is 1 while pocet_poloziek is 0.
    EXPECT_EQ(kluce(e), QStringList{QString()});
    EXPECT_EQ(e->pocet_poloziek, 0);
    EXPECT_EQ(e->lblpočet->text(), u"Počet odkazov v playliste: 0"_s);
    EXPECT_FALSE(e->info_o_subore->isEnabled());
    EXPECT_FALSE(e->ulozit_ako_plejlist->isEnabled());

    // The line takes no clicks, opens no menu, cannot be removed and starts no drag.
    QTreeWidgetItem* riadok = e->Lview->topLevelItem(0);
    klikni(e->Lview, riadok, Qt::RightButton);
    EXPECT_FALSE(e->menu1->isVisible());
    klikni(e->Lview, riadok);
    QTest::keyClick(e->Lview, Qt::Key_Delete);
    // A marker in a variable shared by the windows. It must still be there after a press, a move
    // of 30 pixels (beyond Qt's default drag distance) and a release, which shows that no drag has
    // put its own text there.
    di3::ui::tahane_z_okna = u"x"_s;
    const QPoint kde = e->Lview->visualItemRect(riadok).center();
    QTest::mousePress(e->Lview->viewport(), Qt::LeftButton, {}, kde);
    pohni(e->Lview->viewport(), kde + QPoint(30, 0), Qt::LeftButton);
    QTest::mouseRelease(e->Lview->viewport(), Qt::LeftButton, {}, kde + QPoint(30, 0));
    EXPECT_EQ(di3::ui::tahane_z_okna, u"x"_s);
    // The variable outlives this test, so the marker must not stay for the next one.
    di3::ui::tahane_z_okna.clear();
    EXPECT_EQ(texty(e), QStringList{u"neboli nájdené žiadne súbory"_s});
    EXPECT_EQ(e->lblpočet->text(), u"Počet odkazov v playliste: 0"_s);
    EXPECT_EQ(e->lblbar->text(), QString());
    EXPECT_FALSE(e->zmena);
}

// Unlike a playlist in which no entries were found, a new one has no message row and its list
// stays enabled, so that items can be dropped onto it. Saving is on as well, even with nothing in
// the list.
TEST_F(EditorTest, ANewPlaylistStartsEmptyWithItsSubmenusOff) {
    spusti({"E:a.mp3"});
    frmplejlist* e = editor(u"nový playlist"_s);
    EXPECT_EQ(e->lblplejlist->text(), u"nový playlist"_s);
    EXPECT_EQ(e->Lview->topLevelItemCount(), 0);
    EXPECT_TRUE(e->Lview->isEnabled());
    EXPECT_EQ(e->lblpočet->text(), u"Počet odkazov v playliste: 0"_s);
    EXPECT_FALSE(e->odstranit->menuAction()->isEnabled());
    EXPECT_FALSE(e->zoradit->menuAction()->isEnabled());
    EXPECT_TRUE(e->ulozit_ako_plejlist->isEnabled());
    EXPECT_FALSE(e->prehrat->isEnabled());
    EXPECT_GT(e->riadkov_na_stranu, 5);
    // A dropped absolute path resolves to itself.
    EXPECT_EQ(e->cesta_odkazu(u"položka:1súbor=E:\\a.mp3"_s), u"E:\\a.mp3"_s);
}

// The window still opens, but both labels stay blank; a new playlist would show its name and a
// count of 0.
TEST_F(EditorTest, AnEmptyCommandIsIgnored) {
    spusti();
    frmplejlist* e = editor(QString());
    EXPECT_EQ(e->lblplejlist->text(), QString());
    EXPECT_EQ(e->lblpočet->text(), QString());
}

TEST_F(EditorTest, ALongStatusPathMakesTheWindowTaller) {
    const std::string meno = std::string(60, 'x') + "\\" + std::string(40, 'y') + ".mp3";
    const std::string zoznam = "E:l.m3u=s.mp3\r\n" + meno + "\r\n";
    spusti({"E:s.mp3", "E:" + meno, zoznam});
    frmplejlist* e = editor(u"E:\\l.m3u"_s);
    // The first item, with its short path, is selected after the load, so this is the height for a
    // short status text. The window ends 3 pixels below the status label whatever the label's
    // height, and must shrink back when the short path returns.
    const int nizke = e->height();
    EXPECT_EQ(nizke, e->lblbar->y() + e->lblbar->height() + 3);
    klikni(e->Lview, e->Lview->topLevelItem(1));
    EXPECT_GT(e->height(), nizke);
    EXPECT_EQ(e->height(), e->lblbar->y() + e->lblbar->height() + 3);
    klikni(e->Lview, e->Lview->topLevelItem(0));
    EXPECT_EQ(e->height(), nizke);
}

TEST_F(EditorTest, TheScrollBarShowsOnlyWhenTheItemsDoNotFit) {
    QByteArray dlhy;
    for (int i = 0; i < 40; ++i)
        dlhy += "s.mp3\r\n";
    spusti({"E:s.mp3", "E:kratky.m3u=s.mp3\r\ns.mp3\r\n"});
    // The same file named 40 times counts as 40 items; duplicates are not merged.
    disky->file(u"E:\\dlhy.m3u"_s, dlhy);
    EXPECT_FALSE(editor(u"E:\\kratky.m3u"_s)->scrollBar->shown());
    frmplejlist* e = editor(u"E:\\dlhy.m3u"_s);
    e->show();
    EXPECT_TRUE(e->scrollBar->shown());
    EXPECT_EQ(e->scrollBar->pocet_poloziek, 40);
}

} // namespace

// On a share the load fetches its items' look-ups ahead, and marks the same items red as on a local disk.
TEST_F(EditorTest, OnAShareTheLoadFetchesAheadAndMarksTheSameItems) {
    spusti({"E:lists/"});
    QByteArray lines;
    for (int i = 0; i < 40; ++i) {
        const QString path = u"E:\\Music\\Album %1\\Track %2.mp3"_s.arg(i % 4).arg(i);
        if (i % 3 == 0)
            disky->file(path);
        // Odd lines differ in case from the files on the drive, so the look-up has to ignore case.
        // For i = 3 the file is "Album 3\Track 3.mp3" and the line says "ALBUM 3\track 3.mp3": it
        // must not be red.
        lines += (i % 2 ? u"E:\\MUSIC\\ALBUM %1\\track %2.mp3"_s.arg(i % 4).arg(i) : path).toUtf8() + "\r\n";
    }
    disky->file(u"E:\\lists\\x.m3u"_s, lines);
    const auto reds = [](const frmplejlist* e) {
        QList<bool> out;
        for (int i = 0; i < e->Lview->topLevelItemCount(); ++i)
            out << cervena(e, i);
        return out;
    };
    // The result on the local drive is taken first, while the maker from SetUp is still
    // registered; editors opened after the next registration use the share.
    const QList<bool> local = reds(editor(u"E:\\lists\\x.m3u"_s));
    SlowLookupFileSystem share(*fs, true);
    di3::ui::registerWindowMaker(
        u"frmplejlist"_s, [this, &share](QWidget* vlastnik) { return new frmplejlist(vlastnik, nastavenia, share); });
    frmplejlist* e = editor(u"E:\\lists\\x.m3u"_s);
    EXPECT_EQ(reds(e), local);
    // One batch holding all 40 items, not a request for each.
    EXPECT_EQ(share.batches(), std::vector<qsizetype>{40});
    // Files exist for i = 0, 3, ... 39, which makes 14 items that are not red. This keeps the
    // comparison above from passing with two equally wrong lists.
    EXPECT_EQ(local.count(false), 14);
    delete e; // before the file system it uses
}

// The playlist a load reads is read on the editor's worker, as the explorer reads its folders: while the read
// is held the window's events run and the list waits hidden; once the read goes on, the load ends as ever.
TEST_F(EditorTest, ALoadReadsItsPlaylistWhileTheWindowAnswers) {
    spusti({"E:a.mp3", "E:Slow/x.m3u=..\\a.mp3\r\n"});
    GatedFileSystem gate(*fs, u"E:\\Slow\\"_s, GatedFileSystem::HoldReads::yes);
    // Should the read hold the window's thread, the gate opens after a while, so the test fails, not hangs.
    std::jthread valve([&gate](std::stop_token stop) {
        // The condition is never true, so the wait ends after 20 seconds or when the thread is
        // asked to stop. The jthread's destructor asks for that and joins, and as the thread is
        // declared after the gate, it is gone before the gate is destroyed.
        std::mutex m;
        std::condition_variable_any never;
        std::unique_lock lock(m);
        never.wait_for(lock, stop, std::chrono::seconds(20), [] { return false; });
        gate.open();
    });
    di3::ui::registerWindowMaker(
        u"frmplejlist"_s, [this, &gate](QWidget* vlastnik) { return new frmplejlist(vlastnik, nastavenia, gate); });
    // Opened directly, not through editor(), which would wait for the load to end while the gate
    // still holds it.
    ASSERT_TRUE(di3::ui::openWindow(u"frmplejlist"_s, okno.get(), u"E:\\Slow\\x.m3u"_s, di3::ui::Opening::modeless));
    auto* e = qobject_cast<frmplejlist*>(di3::ui::windowsWithTagPrefix(u"vrbalinfrmplejlist"_s).last());
    int turns = 0;
    QTimer tick;
    // Only ticks that come while the read is held add to the count, so reaching 3 proves that the
    // window's thread kept running events during the read.
    QObject::connect(&tick, &QTimer::timeout, [&] { turns += gate.held(); });
    tick.start(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return turns >= 3; }, 15000)) << "the window's events wait for the read";
    EXPECT_TRUE(e->busy());
    EXPECT_FALSE(e->Lview->isVisible());
    gate.open();
    finish(e);
    EXPECT_EQ(kluce(e), QStringList{u"položka:1súbor=..\\a.mp3"_s});
    EXPECT_FALSE(cervena(e, 0));
    delete e; // before the file system it uses
}
