#include "support/explorer_fixture.h"
#include "support/music_types_scope.h"
#include "ui/artwork.h"

#include <QMenu>
#include <QSignalSpy>

using di3::explorer::nodeKey;
using namespace Qt::StringLiterals;

namespace {

// Expected node colours: black on white for a music file, dark blue for a playlist, red on white
// for an entry whose file is missing.
const QColor biela(255, 255, 255);
const QColor cierna(0, 0, 0);
const QColor cervena(255, 0, 0);
const QColor modra(0, 0, 128);

TEST_F(ExplorerTest, AFolderListsItsMusicFilesAndPlaylistsOnly) {
    // The text after "=" becomes the content of the file. "A.MP3" is accepted whatever its letter
    // case, while "e.WMA.bak" is left out because only the last extension counts.
    spusti({"A.MP3", "b.wav", "c.txt", "d.M3U=a.mp3\r\nc.txt\r\nmissing.wma\r\n", "e.WMA.bak", "sub/"});
    EXPECT_EQ(horne_texty(Tview()),
              (QStringList{QStringLiteral("a.mp3"), QStringLiteral("b.wav"), QStringLiteral("d.m3u")}));
    QTreeWidgetItem* mp3 = uzol(Tview(), QStringLiteral("a.mp3"));
    QTreeWidgetItem* pl = uzol(Tview(), QStringLiteral("d.m3u"));
    ASSERT_NE(mp3, nullptr);
    ASSERT_NE(pl, nullptr);
    EXPECT_EQ(Tview()->currentItem(), Tview()->topLevelItem(0));
    // Filling the list makes its first row current but leaves the keyboard focus in the tree, so a
    // user can go on moving through folders.
    EXPECT_EQ(okno->focusWidget(), strom());

    EXPECT_EQ(mp3->foreground(0).color(), cierna);
    EXPECT_EQ(mp3->background(0).color(), biela);
    EXPECT_FALSE(mp3->font(0).bold());
    EXPECT_FALSE(mp3->icon(0).isNull());
    EXPECT_TRUE(pl->font(0).bold());
    EXPECT_EQ(pl->foreground(0).color(), modra);
    EXPECT_FALSE(pl->icon(0).isNull());

    // The playlist unfolds into the lines that pass the music test, in file order; missing ones in red.
    ASSERT_EQ(pl->childCount(), 2);
    EXPECT_EQ(nodeKey(pl->child(0)), QStringLiteral("pl=d.M3U001id=a.mp3"));
    EXPECT_EQ(pl->child(0)->text(0), QStringLiteral("a.mp3"));
    // An entry whose file exists gets no colour of its own, so its brush is unset rather than
    // black.
    EXPECT_EQ(pl->child(0)->foreground(0).style(), Qt::NoBrush);
    // The number counts the accepted entries, not the lines: missing.wma is on the third line, but
    // c.txt was skipped, so it gets 002.
    EXPECT_EQ(nodeKey(pl->child(1)), QStringLiteral("pl=d.M3U002id=missing.wma"));
    EXPECT_EQ(pl->child(1)->foreground(0).color(), cervena);
    EXPECT_EQ(pl->child(1)->background(0).color(), biela);
}

// The music types the settings add are listed, and unfold from playlists, once they are in use, each with
// its own icon; before, they are not listed at all.
TEST_F(ExplorerTest, TheListShowsTheMusicTypesInUseWithTheirIcons) {
    spusti({"a.flac", "b.opus", "c.m4a", "d.m3u=a.flac\r\nc.m4a\r\nz.mp3\r\n", "z.mp3"});
    EXPECT_EQ(horne_texty(Tview()), (QStringList{u"d.m3u"_s, u"z.mp3"_s}));
    EXPECT_EQ(uzol(Tview(), u"d.m3u"_s)->childCount(), 1);

    const MusicTypesScope s({u"mp3"_s, u"wav"_s, u"wma"_s, u"flac"_s, u"opus"_s});
    spusti_znova();
    EXPECT_EQ(horne_texty(Tview()), (QStringList{u"a.flac"_s, u"b.opus"_s, u"d.m3u"_s, u"z.mp3"_s}));
    QTreeWidgetItem* pl = uzol(Tview(), u"d.m3u"_s);
    ASSERT_EQ(pl->childCount(), 2);
    const auto picture = [](const QIcon& icon) {
        return icon.pixmap(16).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    const auto skin = [](const char* key) {
        return di3::ui::Artwork::obrazok(QString::fromLatin1(key), QSize(16, 16))
            .toImage()
            .convertToFormat(QImage::Format_ARGB32);
    };
    EXPECT_EQ(picture(uzol(Tview(), u"a.flac"_s)->icon(0)), skin("music_flac"));
    EXPECT_EQ(picture(pl->child(0)->icon(0)), skin("music_flac"));
    EXPECT_EQ(picture(uzol(Tview(), u"b.opus"_s)->icon(0)), skin("music_ogg"));
    EXPECT_NE(skin("music_flac"), skin("winamp1"));
    EXPECT_EQ(uzol(Tview(), u"a.flac"_s)->foreground(0).color(), cierna);

    // Selected, it is a file as the others are: played with a double click, its path on the bar.
    klikni(Tview(), uzol(Tview(), u"b.opus"_s));
    EXPECT_EQ(lblbar(), u"E:\\b.opus"_s);
    QSignalSpy hraj(okno.get(), &di3::explorer::frmPrieskumnik::prehrajVybrany);
    dvojklik(Tview(), uzol(Tview(), u"b.opus"_s));
    EXPECT_EQ(hraj.count(), 1);
}

TEST_F(ExplorerTest, PlaylistEntriesResolveAgainstTheListedFolder) {
    spusti({"music/a.mp3", "lists/a.mp3",
            "lists/Mix.m3u=a.mp3\r\n\\music\\a.mp3\r\n..\\music\\a.mp3\r\na.mp3\r\nE:\\music\\none.mp3\r\n",
            "lists/p.pls=[playlist]\r\nFile1=C:\\x\\a.mp3\r\nFile3=a.mp3\r\nNumberOfEntries=2\r\n"});
    otvor(QStringLiteral("E:\\lists\\"));
    QTreeWidgetItem* mix = uzol(Tview(), QStringLiteral("mix.m3u"));
    ASSERT_NE(mix, nullptr);
    ASSERT_EQ(mix->childCount(), 5);
    struct Pripad {
        const char* kluc;
        const char* cesta;
    };
    const Pripad pripady[] = {
        {"pl=Mix.m3u001id=a.mp3", "E:\\lists\\a.mp3"},
        {"pl=Mix.m3u002id=\\music\\a.mp3", "E:\\music\\a.mp3"},
        {"pl=Mix.m3u003id=..\\music\\a.mp3", "E:\\lists\\..\\music\\a.mp3"},
        // The same file twice: two entries, told apart by their numbers.
        {"pl=Mix.m3u004id=a.mp3", "E:\\lists\\a.mp3"},
        {"pl=Mix.m3u005id=E:\\music\\none.mp3", ""},
    };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(nodeKey(mix->child(i)), QString::fromUtf8(pripady[i].kluc)) << i;
        EXPECT_EQ(okno->cesta_polozky(nodeKey(mix->child(i))), QString::fromUtf8(pripady[i].cesta)) << i;
    }
    EXPECT_EQ(texty_deti(mix), (QStringList{QStringLiteral("a.mp3"), QStringLiteral("a.mp3"), QStringLiteral("a.mp3"),
                                            QStringLiteral("a.mp3"), QStringLiteral("none.mp3")}));
    // The path with ".." names the real file.
    EXPECT_TRUE(fs->fileExists(okno->cesta_polozky(nodeKey(mix->child(2)))));

    QTreeWidgetItem* pls = uzol(Tview(), QStringLiteral("p.pls"));
    ASSERT_NE(pls, nullptr);
    EXPECT_EQ(texty_deti(pls), (QStringList{QStringLiteral("a.mp3"), QStringLiteral("File3=a.mp3")}));
    EXPECT_EQ(pls->child(0)->foreground(0).color(), cervena);
    EXPECT_EQ(okno->cesta_polozky(nodeKey(pls->child(1))), QStringLiteral("E:\\lists\\a.mp3"));
    EXPECT_EQ(pls->child(1)->foreground(0).style(), Qt::NoBrush);
}

TEST_F(ExplorerTest, AnIndentedAsxPlaylistUnfoldsItsReferences) {
    // The references are indented by tabs or spaces, end in "/>" with or without a space before
    // it, and one has trailing spaces. None of this may get into the entries.
    spusti({"Hudba/a.mp3", "b.mp3",
            "Radio.asx=<asx version=\"3.0\">\r\n\t<entry>\r\n\t\t<ref href=\"E:\\Hudba\\a.mp3\" />\r\n\t</entry>\r\n"
            "  <entry>\r\n    <ref href=\"b.mp3\"/>  \r\n    <ref href=\"E:\\Hudba\\none.wma\" />\r\n"
            "  </entry>\r\n</asx>\r\n"});
    QTreeWidgetItem* asx = uzol(Tview(), QStringLiteral("radio.asx"));
    ASSERT_NE(asx, nullptr);
    EXPECT_EQ(texty_deti(asx),
              (QStringList{QStringLiteral("a.mp3"), QStringLiteral("b.mp3"), QStringLiteral("none.wma")}));
    ASSERT_EQ(asx->childCount(), 3);
    // The key holds the bare value of href, not the whole line, and the lines without a reference
    // take no number.
    EXPECT_EQ(nodeKey(asx->child(0)), QStringLiteral("pl=Radio.asx001id=E:\\Hudba\\a.mp3"));
    EXPECT_EQ(okno->cesta_polozky(nodeKey(asx->child(0))), QStringLiteral("E:\\Hudba\\a.mp3"));
    EXPECT_EQ(okno->cesta_polozky(nodeKey(asx->child(1))), QStringLiteral("E:\\b.mp3"));
    EXPECT_EQ(asx->child(1)->foreground(0).style(), Qt::NoBrush);
    EXPECT_EQ(asx->child(2)->foreground(0).color(), cervena);
}

TEST_F(ExplorerTest, TheMenuStatesFollowTheNodeReleasedOn) {
    spusti({"a.mp3", "d.m3u=a.mp3\r\ngone.mp3\r\n"});
    QTreeWidgetItem* pl = uzol(Tview(), QStringLiteral("d.m3u"));
    // The entries have to be unfolded, or they would have no rows to click on.
    pl->setExpanded(true);
    auto* prehrat = najdi<QMenu>(QStringLiteral("prehrat"));
    auto* hrat = najdi<QMenu>(QStringLiteral("ponuka_prehrať"));
    auto* operacie = najdi<QMenu>(QStringLiteral("operacie_so_suborom"));
    auto* editovat = okno->findChild<QAction*>(QStringLiteral("editovat_playlist"));
    auto* vlozit = okno->findChild<QAction*>(QStringLiteral("vlozit_subor"));

    // A red entry: nothing to play, nothing to do with the file.
    klikni(Tview(), pl->child(1), Qt::RightButton);
    EXPECT_EQ(Tview()->currentItem(), pl->child(1));
    EXPECT_EQ(lblbar(), QStringLiteral("Odkaz je na neexistujúci súbor"));
    EXPECT_FALSE(hrat->menuAction()->isEnabled());
    EXPECT_FALSE(operacie->menuAction()->isEnabled());
    EXPECT_FALSE(editovat->isVisible());
    EXPECT_TRUE(prehrat->isVisible());
    prehrat->close();

    // An entry whose file exists can be played, but not copied, moved, renamed or deleted.
    klikni(Tview(), pl->child(0));
    EXPECT_EQ(lblbar(), QStringLiteral("E:\\a.mp3"));
    // The action was disabled by the red entry just before, so each release has to set the states
    // afresh in both directions.
    EXPECT_TRUE(hrat->menuAction()->isEnabled());
    EXPECT_FALSE(operacie->menuAction()->isEnabled());
    EXPECT_FALSE(prehrat->isVisible()); // the left button opens no menu

    // The playlist itself: everything, and "editovať playlist"; paste only with a mark.
    klikni(Tview(), pl, Qt::RightButton);
    EXPECT_EQ(lblbar(), QStringLiteral("E:\\d.m3u"));
    EXPECT_TRUE(hrat->menuAction()->isEnabled());
    EXPECT_TRUE(operacie->menuAction()->isEnabled());
    EXPECT_TRUE(editovat->isVisible());
    EXPECT_FALSE(vlozit->isEnabled());
    prehrat->close();
    // A "cut:" mark enables pasting just as a "copy:" mark does in the folder tree.
    pole("txtsubor")->setText(QStringLiteral("cut:E:\\a.mp3"));
    klikni(Tview(), uzol(Tview(), QStringLiteral("a.mp3")), Qt::RightButton);
    EXPECT_FALSE(editovat->isVisible());
    EXPECT_TRUE(vlozit->isEnabled());
    prehrat->close();
}

// A press below the last node hits no node: the selected one stays selected, and shown as selected.
TEST_F(ExplorerTest, AClickBelowTheLastNodeKeepsTheSelectedFileShown) {
    spusti({"a.mp3", "b.wav"});
    QTreeWidgetItem* b = uzol(Tview(), QStringLiteral("b.wav"));
    klikni(Tview(), b);
    auto* prehrat = najdi<QMenu>(QStringLiteral("prehrat"));
    const QPoint pod_uzlami(20, Tview()->viewport()->height() - 5);
    // Without this check a list long enough to fill the view would turn the clicks into clicks on
    // a file.
    ASSERT_EQ(Tview()->itemAt(pod_uzlami), nullptr);
    for (Qt::MouseButton tlacidlo : {Qt::LeftButton, Qt::RightButton}) {
        QTest::mouseClick(Tview()->viewport(), tlacidlo, {}, pod_uzlami);
        EXPECT_EQ(Tview()->currentItem(), b) << tlacidlo;
        EXPECT_EQ(Tview()->selectedItems(), QList<QTreeWidgetItem*>{b}) << tlacidlo;
        EXPECT_EQ(lblbar(), QStringLiteral("E:\\b.wav"));
    }
    // The right button opened the menu of the file still selected.
    EXPECT_TRUE(prehrat->isVisible());
    prehrat->close();

    // A press on a file that is released below the rows selects that file.
    QTreeWidgetItem* a = uzol(Tview(), QStringLiteral("a.mp3"));
    QTest::mousePress(Tview()->viewport(), Qt::LeftButton, {}, Tview()->visualItemRect(a).center());
    QTest::mouseRelease(Tview()->viewport(), Qt::LeftButton, {}, pod_uzlami);
    // The press alone decides the selection. The release over empty space still updates the status
    // text, and for the newly selected file, not for b.wav.
    EXPECT_EQ(Tview()->currentItem(), a);
    EXPECT_EQ(Tview()->selectedItems(), QList<QTreeWidgetItem*>{a});
    EXPECT_EQ(lblbar(), QStringLiteral("E:\\a.mp3"));
}

TEST_F(ExplorerTest, DoubleClickPlaysTheSelectedNodeAndDeleteRunsTheDeleteCommand) {
    spusti({"a.mp3"});
    QSignalSpy hraj(okno.get(), &di3::explorer::frmPrieskumnik::prehrajVybrany);
    QSignalSpy zmaz(okno->findChild<QAction*>(QStringLiteral("zmazat_subor")), &QAction::triggered);
    dvojklik(Tview(), uzol(Tview(), QStringLiteral("a.mp3")));
    // A double click consists of several presses and releases, yet playing must be requested
    // exactly once.
    ASSERT_EQ(hraj.count(), 1);
    EXPECT_EQ(hraj.at(0).at(0).toString(), QStringLiteral("tu"));
    QTest::keyClick(Tview(), Qt::Key_Delete);
    EXPECT_EQ(zmaz.count(), 1);
    QTest::keyClick(Tview(), Qt::Key_Backspace);
    // Backspace is the counter-check: the count would grow here if the list ran the command on
    // other keys too.
    EXPECT_EQ(zmaz.count(), 1);

    // Without a selected node neither does anything.
    Tview()->setCurrentItem(nullptr);
    // The file is still in the list, so it is the missing selection, not an empty list, that must
    // hold the command back.
    QTest::keyClick(Tview(), Qt::Key_Delete);
    QTest::mouseDClick(Tview()->viewport(), Qt::LeftButton, {}, QPoint(100, 300));
    EXPECT_EQ(zmaz.count(), 1);
    EXPECT_EQ(hraj.count(), 1);
}

// Names that differ only in letter case have one key: the first one listed stays, with no message.
TEST_F(ExplorerTest, FilesWhoseNamesDifferOnlyInLetterCaseAreListedOnce) {
    // Such pairs can exist side by side only on a disk that distinguishes letter case. The two
    // playlists have different contents so that their entries can be told apart.
    spusti({"Song.mp3", "song.MP3", "Mix.m3u=Song.mp3\r\n", "mix.M3U=x.mp3\r\ny.mp3\r\n", "other.wav"});
    EXPECT_EQ(horne_texty(Tview()),
              (QStringList{QStringLiteral("mix.m3u"), QStringLiteral("other.wav"), QStringLiteral("song.mp3")}));
    QTreeWidgetItem* mix = uzol(Tview(), QStringLiteral("mix.m3u"));
    ASSERT_NE(mix, nullptr);
    // Whichever of the two playlists came first, its own entries are under it, and only those.
    const bool prvy = mix->childCount() == 1;
    // Mix.m3u has one entry and mix.M3U two, so the count shows which was listed first; merged
    // lists would give three. The key below must then name that same file in its own letter case.
    EXPECT_EQ(mix->childCount(), prvy ? 1 : 2);
    EXPECT_TRUE(
        nodeKey(mix->child(0)).startsWith(prvy ? QStringLiteral("pl=Mix.m3u001") : QStringLiteral("pl=mix.M3U001")));
    // The shared lower-case key must still lead to a real file, although neither of the two is
    // named exactly "song.mp3".
    EXPECT_FALSE(okno->cesta_polozky(QStringLiteral("song.mp3")).isEmpty());
}

// A playlist that decodes to no readable text is listed without entries, and the program's error box says why
// once the folder is listed, as it tells the explorer's other playlist errors.
TEST_F(ExplorerTest, APlaylistThatIsNoReadableTextIsListedAndReported) {
    spusti({"a.mp3", "odd/b.mp3", "odd/fine.m3u=b.mp3\r\n"});
    disky->file(QStringLiteral("E:\\odd\\Bin.m3u"), QByteArray("\x00\x01\x02\xFE\x00\x07", 6));
    {
        auto odpoved = odpovedz_boxu();
        okno->zobraz_subory(QStringLiteral("E:\\odd\\"));
        waitForFileList(*okno);
        EXPECT_TRUE(odpoved->odpovedane());
    }
    EXPECT_EQ(nadpis, QStringLiteral("CHYBA"));
    EXPECT_EQ(otazka, QStringLiteral("Playlist 'E:\\odd\\Bin.m3u' nie je čitateľný text (neznáme kódovanie)."));
    EXPECT_EQ(tlacidla, QStringLiteral("No čo už ..."));
    // The whole folder is listed all the same, the unreadable playlist without entries.
    EXPECT_EQ(horne_texty(Tview()),
              (QStringList{QStringLiteral("b.mp3"), QStringLiteral("bin.m3u"), QStringLiteral("fine.m3u")}));
    EXPECT_EQ(uzol(Tview(), QStringLiteral("bin.m3u"))->childCount(), 0);
    EXPECT_EQ(uzol(Tview(), QStringLiteral("fine.m3u"))->childCount(), 1);
}

TEST_F(ExplorerTest, AFolderThatIsGoneLeavesTheListAsItWas) {
    spusti({"a.mp3"});
    okno->zobraz_subory(QStringLiteral("E:\\nothing here\\"));
    // The path field takes the requested folder even when it cannot be listed, so path and list
    // may disagree afterwards.
    EXPECT_EQ(pole("txtPath")->text(), QStringLiteral("E:\\nothing here\\"));
    EXPECT_EQ(horne_texty(Tview()), QStringList{QStringLiteral("a.mp3")});
    // An empty path is handled the same way: the field is emptied and the old rows remain.
    okno->zobraz_subory(QString());
    EXPECT_EQ(pole("txtPath")->text(), QString());
    EXPECT_EQ(horne_texty(Tview()), QStringList{QStringLiteral("a.mp3")});
}

} // namespace
