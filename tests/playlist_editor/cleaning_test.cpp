// Cleaning and ordering: the menu's states, removals, duplicates, invalid links, sorting and moves.
#include "editor_fixture.h"

#include "ui/hidden_field.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {

TEST_F(EditorTest, DuplicatesAreRemovedAfterTheQuestion) {
    // The fourth entry repeats b.mp3 as written. The fifth names the first file by its full path,
    // so it counts as a duplicate only if resolved paths are compared, not the entries' text.
    spusti({"E:l/a.mp3", "E:l/b.mp3", "E:l/c.mp3", "E:l/x.m3u=a.mp3\r\nb.mp3\r\nc.mp3\r\nb.mp3\r\nE:\\l\\a.mp3\r\n"});
    frmplejlist* e = editor(u"E:\\l\\x.m3u"_s);
    {
        // Button 2 is NIE: the duplicates are counted in the question, but list and flag must stay
        // as they were.
        Odpovede o({tlacidlo(2)});
        run(e, e->odstranit_duplicitu);
    }
    ASSERT_EQ(boxy.size(), 1);
    EXPECT_EQ(boxy[0].nadpis, u"Odstrániť položky"_s);
    EXPECT_EQ(boxy[0].otazka, u"Boli nájdené 2 duplicitné položky Chceš odstrániť tieto položky zo zoznamu ?"_s);
    EXPECT_EQ(boxy[0].tlacidla, u"ÁNO;NIE"_s);
    EXPECT_EQ(e->Lview->topLevelItemCount(), 5);
    EXPECT_FALSE(e->zmena);
    klikni(e->Lview, e->Lview->topLevelItem(2)); // c.mp3 stays, and the status line stays with it
    {
        Odpovede o({tlacidlo(1)});
        run(e, e->odstranit_duplicitu);
    }
    // The first occurrence of each file stays and keeps its number; items 4 and 5 are the ones
    // removed.
    EXPECT_EQ(kluce(e), (QStringList{u"položka:1súbor=a.mp3"_s, u"položka:2súbor=b.mp3"_s, u"položka:3súbor=c.mp3"_s}));
    EXPECT_EQ(e->Lview->currentItem(), e->Lview->topLevelItem(2));
    EXPECT_EQ(e->lblbar->text(), u"E:\\l\\c.mp3"_s);
    EXPECT_EQ(e->pocet_poloziek, 3);
    EXPECT_EQ(e->lblpočet->text(), u"Počet odkazov v playliste: 3"_s);
    EXPECT_TRUE(e->zmena);
    {
        Odpovede o({tlacidlo(1)});
        run(e, e->odstranit_duplicitu);
    }
    // With no duplicates left there is no question, just a notice with a single button.
    EXPECT_EQ(boxy.last().nadpis, u"O.K."_s);
    EXPECT_EQ(boxy.last().otazka, u"Neboli nájdené žiadne duplicitné v zozname."_s);
    EXPECT_EQ(boxy.last().tlacidla, u"Jasnačka ..."_s);
}

// Slovak has separate forms for one, for two to four, and for five or more; the counts 1, 3 and 5
// cover one of each.
TEST_F(EditorTest, TheQuestionAndTheReportCountInSlovak) {
    struct Pripad {
        int pocet;
        QString otazka, sprava;
    };
    const QList<Pripad> pripady = {
        {1, u"Bola nájdená jedna duplicitná položka"_s, u"Bola odstránená jedna neplatná položka."_s},
        {3, u"Boli nájdené 3 duplicitné položky"_s, u"Boli odstránené 3 neplatné položky"_s},
        {5, u"Bolo nájdených 5 duplicitných položiek"_s, u"Bolo odstránených 5 neplatných položiek"_s},
    };
    spusti({"E:a.mp3", "E:b.mp3"});
    for (const Pripad& p : pripady) {
        // p duplicates of a.mp3, p invalid links, b.mp3.
        QByteArray text = "a.mp3\r\n";
        for (int i = 0; i < p.pocet; ++i)
            text += "a.mp3\r\ngone" + QByteArray::number(i) + ".mp3\r\n";
        // For a count of 3 the list has 8 entries: a.mp3, three pairs of a second a.mp3 and a
        // missing file, then b.mp3.
        disky->file(u"E:\\l.m3u"_s, text + "b.mp3\r\n");
        frmplejlist* e = editor(u"E:\\l.m3u"_s);
        boxy.clear();
        {
            // The duplicates are kept with NIE so that the second action starts from the full
            // list. Removing invalid links asks nothing beforehand; its single box is the report.
            Odpovede o({tlacidlo(2), tlacidlo(1)});
            run(e, e->odstranit_duplicitu);
            run(e, e->odstranit_neplatne_odkazy);
        }
        ASSERT_EQ(boxy.size(), 2);
        EXPECT_EQ(boxy[0].otazka, p.otazka + u" Chceš odstrániť tieto položky zo zoznamu ?"_s);
        EXPECT_EQ(boxy[1].nadpis, u"O.K."_s);
        EXPECT_EQ(boxy[1].otazka, p.sprava);
        EXPECT_EQ(boxy[1].tlacidla, u"Jasné ..."_s);
        // What stays is the first a.mp3, its duplicates and b.mp3: for a count of 3 that makes 3 +
        // 2 = 5.
        EXPECT_EQ(e->pocet_poloziek, p.pocet + 2);
        EXPECT_EQ(e->Lview->currentItem() != nullptr, true);
        delete e;
    }
    // Nothing to remove.
    frmplejlist* e = editor(u"E:\\l.m3u"_s);
    Odpovede o({tlacidlo(1), tlacidlo(1)});
    run(e, e->odstranit_neplatne_odkazy);
    EXPECT_EQ(boxy.last().otazka, u"Bolo odstránených 5 neplatných položiek"_s);
    run(e, e->odstranit_neplatne_odkazy);
    EXPECT_EQ(boxy.last().otazka, u"Neboli zistené neplatné odkazy."_s);
    EXPECT_EQ(boxy.last().tlacidla, u"Super ..."_s);
}

TEST_F(EditorTest, InvalidLinksAreTestedAgainAtRemoval) {
    spusti({"E:a.mp3", "E:l.m3u=a.mp3\r\nlater.mp3\r\n"});
    frmplejlist* e = editor(u"E:\\l.m3u"_s);
    // The red colour shows what was true at load time. The next two lines reverse it on the disk:
    // later.mp3 appears and a.mp3 goes.
    ASSERT_TRUE(cervena(e, 1));
    disky->file(u"E:\\later.mp3"_s);
    QFile::remove(disky->host(u"E:\\a.mp3"_s));
    {
        Odpovede o({tlacidlo(1)});
        run(e, e->odstranit_neplatne_odkazy);
    }
    // The disk decides, not the colour: the red row stays because its file now exists, and the
    // plain one is removed. The item left keeps number 2; nothing is renumbered.
    EXPECT_EQ(kluce(e), QStringList{u"položka:2súbor=later.mp3"_s});
    // The selected item went: the first one left is selected and named in the status line.
    EXPECT_EQ(e->Lview->currentItem(), e->Lview->topLevelItem(0));
    EXPECT_EQ(e->lblbar->text(), u"E:\\later.mp3"_s);
    EXPECT_TRUE(e->zmena);
}

TEST_F(EditorTest, RemovingTheCurrentItem) {
    spusti({"E:a.mp3", "E:b.mp3", "E:c.mp3", "E:l.m3u=a.mp3\r\nb.mp3\r\nc.mp3\r\n"});
    frmplejlist* e = editor(u"E:\\l.m3u"_s);
    klikni(e->Lview, e->Lview->topLevelItem(1));
    // The Delete key must do the same as the menu's action, which the later steps trigger.
    QTest::keyClick(e->Lview, Qt::Key_Delete);
    EXPECT_EQ(texty(e), (QStringList{u"a.mp3"_s, u"c.mp3"_s}));
    // The item that moves up into the freed row becomes current: c.mp3 goes from index 2 to index
    // 1.
    EXPECT_EQ(e->Lview->currentItem()->text(0), u"c.mp3"_s);
    EXPECT_EQ(e->lblbar->text(), u"E:\\c.mp3"_s); // the status line follows the selection
    EXPECT_TRUE(e->zmena);
    // The last item: the new last one is selected.
    e->odstranit_polozku->trigger();
    // No row follows the removed one here, so the selection falls back to the row before it.
    EXPECT_EQ(e->Lview->currentItem()->text(0), u"a.mp3"_s);
    e->odstranit_polozku->trigger();
    EXPECT_EQ(e->Lview->topLevelItemCount(), 0);
    EXPECT_EQ(e->lblpočet->text(), u"Počet odkazov v playliste: 0"_s);
    // A submenu is greyed out in its parent menu through its menuAction, so that is where its
    // state is read.
    EXPECT_FALSE(e->odstranit->menuAction()->isEnabled());
    EXPECT_FALSE(e->zoradit->menuAction()->isEnabled());
    // Without a selected item nothing happens; the removed keys stay in the insertion order.
    e->odstranit_polozku->trigger();
    // The count must stop at zero when the action is triggered on an empty list.
    EXPECT_EQ(e->pocet_poloziek, 0);
    // Code that walks the insertion order therefore has to expect keys that no longer have an item
    // in the list.
    EXPECT_EQ(e->povodne_poradie.size(), 3);
}

TEST_F(EditorTest, TheMenuFollowsTheListAndTheSelection) {
    spusti({"E:a.mp3", "E:one.m3u=a.mp3\r\n", "E:l.m3u=a.mp3\r\ngone.mp3\r\n"});
    // Opens the menu with a right click on row i and hides it again. The states set for that row
    // are read after it closes, so each call must come before the checks that belong to it.
    const auto otvor_ponuku = [](frmplejlist* e, int i) {
        klikni(e->Lview, e->Lview->topLevelItem(i), Qt::RightButton);
        EXPECT_TRUE(e->menu1->isVisible());
        e->menu1->hide();
    };
    frmplejlist* jedna = editor(u"E:\\one.m3u"_s);
    otvor_ponuku(jedna, 0);
    // One item leaves nothing to sort and nothing to compare it with, so both commands are off.
    EXPECT_FALSE(jedna->zoradit->menuAction()->isEnabled());
    EXPECT_FALSE(jedna->odstranit_duplicitu->isEnabled());
    EXPECT_TRUE(jedna->prehrat->isEnabled());
    EXPECT_TRUE(jedna->info_o_subore->isEnabled());

    frmplejlist* e = editor(u"E:\\l.m3u"_s);
    otvor_ponuku(e, 0);
    EXPECT_TRUE(e->zoradit->menuAction()->isEnabled());
    EXPECT_TRUE(e->odstranit_duplicitu->isEnabled());
    EXPECT_TRUE(e->odstranit_polozku->isEnabled());
    // An invalid link can be removed, not played or inspected.
    otvor_ponuku(e, 1);
    // Playing and inspecting need the file itself, while removal works on the list alone.
    EXPECT_FALSE(e->prehrat->isEnabled());
    EXPECT_FALSE(e->info_o_subore->isEnabled());
    EXPECT_TRUE(e->odstranit_polozku->isEnabled());
    EXPECT_TRUE(e->odstranit_neplatne_odkazy->isEnabled());
}

TEST_F(EditorTest, PlayingSendsTheItemToTheExplorer) {
    spusti({"E:a.mp3", "E:l.m3u=a.mp3\r\ngone.mp3\r\n"});
    frmplejlist* e = editor(u"E:\\l.m3u"_s);
    // The spy has to be connected before the double click, or the signal would be missed.
    QSignalSpy hraj(okno.get(), &di3::explorer::frmPrieskumnik::prehrajSubor);
    dvojklik(e->Lview, e->Lview->topLevelItem(0));
    ASSERT_EQ(hraj.size(), 1);
    // The playlist says "a.mp3", but the explorer receives the full path.
    EXPECT_EQ(hraj[0][0].toString(), u"E:\\a.mp3"_s);
    // An invalid link sends an empty path, which the explorer ignores.
    klikni(e->Lview, e->Lview->topLevelItem(1));
    e->prehrat->trigger();
    // Still the one signal from the double click; the empty path caused no second one.
    EXPECT_EQ(hraj.size(), 1);
    EXPECT_EQ(pole("txtodkaz")->text(), QString());
}

TEST_F(EditorTest, SortingAndTheInsertionOrder) {
    // The entries are in neither ascending nor descending order, so each of the three orderings
    // gives a different result. later.mp3 does not exist yet and loads as an invalid link.
    spusti({"E:b.mp3", "E:Č.mp3", "E:a.mp3", "E:l.m3u=b.mp3\r\nČ.mp3\r\na.mp3\r\nlater.mp3\r\n"});
    frmplejlist* e = editor(u"E:\\l.m3u"_s);
    e->zoradit_vzostupne->trigger();
    // Č sorts right after b, as the alphabet has it. By character code it would come after every
    // plain letter, and so behind later.mp3.
    EXPECT_EQ(texty(e), (QStringList{u"a.mp3"_s, u"b.mp3"_s, u"Č.mp3"_s, u"later.mp3"_s}));
    e->zoradit_zostupne->trigger();
    EXPECT_EQ(texty(e), (QStringList{u"later.mp3"_s, u"Č.mp3"_s, u"b.mp3"_s, u"a.mp3"_s}));
    // Sorting changes only the view, so it does not count as a change to the playlist.
    EXPECT_FALSE(e->zmena);
    // Sorting keeps the colours; the insertion order recomputes them from the disk.
    disky->file(u"E:\\later.mp3"_s);
    // later.mp3 is now in row 0 and still red although its file exists, because sorting does not
    // look at the disk again.
    EXPECT_TRUE(cervena(e, 0));
    run(e, e->neradit);
    EXPECT_EQ(texty(e), (QStringList{u"b.mp3"_s, u"Č.mp3"_s, u"a.mp3"_s, u"later.mp3"_s}));
    // The same item, back at index 3, has lost its red colour.
    EXPECT_FALSE(cervena(e, 3));
    EXPECT_FALSE(e->zmena);
    EXPECT_EQ(e->Lview->currentItem(), e->Lview->topLevelItem(0));
}

TEST_F(EditorTest, DraggingAnItemMovesIt) {
    struct Pripad {
        // Row dragged and row dropped on, both counted from 0. The item ends up at index `na` as
        // counted after it was taken out: moving 0 to 2 in a, b, c, d leaves b, c, d and puts a at
        // index 2, giving b, c, a, d.
        int z, na;
        QStringList poradie;
    };
    const QList<Pripad> pripady = {
        {0, 2, {u"b.mp3"_s, u"c.mp3"_s, u"a.mp3"_s, u"d.mp3"_s}},
        {3, 1, {u"a.mp3"_s, u"d.mp3"_s, u"b.mp3"_s, u"c.mp3"_s}},
        {1, 1, {u"a.mp3"_s, u"b.mp3"_s, u"c.mp3"_s, u"d.mp3"_s}},
    };
    spusti({"E:a.mp3", "E:b.mp3", "E:c.mp3", "E:d.mp3", "E:l.m3u=a.mp3\r\nb.mp3\r\nc.mp3\r\nd.mp3\r\n"});
    for (const Pripad& p : pripady) {
        frmplejlist* e = editor(u"E:\\l.m3u"_s);
        // Read before the move, while the item is still at its old index.
        const QString presunuty = kluc(e->Lview->topLevelItem(p.z));
        presun(e, p.z, p.na);
        EXPECT_EQ(texty(e), p.poradie) << p.z << " -> " << p.na;
        // Dropping an item on its own row is no change and must not set the flag.
        EXPECT_EQ(e->zmena, p.z != p.na);
        if (p.z != p.na) {
            // Keys travel with their items; the insertion order is now the order shown.
            EXPECT_EQ(kluc(e->Lview->topLevelItem(p.na)), presunuty);
            EXPECT_EQ(e->Lview->currentItem(), e->Lview->topLevelItem(p.na));
            EXPECT_EQ(e->povodne_poradie, kluce(e));
        }
        delete e;
    }
}

TEST_F(EditorTest, TheInsertionOrderAfterAMoveIsTheOrderRightAfterIt) {
    spusti({"E:a.mp3", "E:b.mp3", "E:c.mp3", "E:l.m3u=c.mp3\r\na.mp3\r\nb.mp3\r\n"});
    frmplejlist* e = editor(u"E:\\l.m3u"_s);
    // The playlist starts as c, a, b; moving c to the end makes it a, b, c.
    presun(e, 0, 2);
    ASSERT_EQ(texty(e), (QStringList{u"a.mp3"_s, u"b.mp3"_s, u"c.mp3"_s}));
    // Sorting in descending order first makes sure the next step really has to restore something.
    e->zoradit_zostupne->trigger();
    run(e, e->neradit);
    // Had the move not rewritten the insertion order, this would give the loaded c, a, b again.
    EXPECT_EQ(texty(e), (QStringList{u"a.mp3"_s, u"b.mp3"_s, u"c.mp3"_s}));
}

TEST_F(EditorTest, NoMovesWhileSortedAndNoDragOfAnInvalidLink) {
    spusti({"E:a.mp3", "E:b.mp3", "E:l.m3u=b.mp3\r\na.mp3\r\ngone.mp3\r\n"});
    frmplejlist* e = editor(u"E:\\l.m3u"_s);
    klikni(e->Lview, e->Lview->topLevelItem(2));
    // A null result means there is nothing to drag, as the row's file does not exist.
    EXPECT_EQ(e->Lview_OLEStartDrag(), nullptr);
    // The completion handler must also cope with a drag that never started.
    e->Lview_OLECompleteDrag();

    e->zoradit_vzostupne->trigger();
    {
        // The refused move shows a notice with a single button, which needs one answer.
        Odpovede o({tlacidlo(1)});
        presun(e, 0, 1);
    }
    ASSERT_EQ(boxy.size(), 1);
    EXPECT_EQ(boxy[0].nadpis, u"Presunutie položky"_s);
    EXPECT_EQ(boxy[0].tlacidla, u"Ahá .."_s);
    // The rows stay in sorted order, so the drop was dropped entirely and not merely postponed.
    EXPECT_EQ(texty(e), (QStringList{u"a.mp3"_s, u"b.mp3"_s, u"gone.mp3"_s}));
    EXPECT_FALSE(e->zmena);
}

} // namespace

namespace {

// A click as the window system delivers it, to the window under the pointer, where modality applies.
void klikni_v_okne(QTreeWidget* t, QTreeWidgetItem* u) {
    // Scrolled into view first, because a click on a row outside the visible part would miss it.
    t->scrollToItem(u);
    QWidget* okno = t->window();
    // The item's rectangle is in viewport coordinates, while the click below needs a point
    // relative to the whole window.
    const QPoint kde = t->viewport()->mapTo(okno, t->visualItemRect(u).center());
    // Clicking the QWindow rather than the widget matters: a click sent straight to a widget would
    // bypass the modal block. The window handle exists only once the window has been created, so
    // callers show it first.
    QTest::mouseClick(okno->windowHandle(), Qt::LeftButton, {}, kde);
}

// While an editor's message box is open, the explorer's tree and list take no clicks: the box is modal to
// the whole program.
TEST_F(EditorTest, AnEditorsMessageBoxBlocksTheExplorer) {
    // The duplicate a.mp3 is what makes the editor open its question.
    spusti({"E:A/a.mp3", "E:B/b.mp3", "E:l.m3u=a.mp3\r\na.mp3\r\n"});
    otvor(u"E:\\A\\"_s);
    frmplejlist* e = editor(u"E:\\l.m3u"_s);
    e->show();
    okno->show();
    QTreeWidgetItem* b = uzol(strom(), u"E:\\B\\"_s);
    ASSERT_NE(b, nullptr);
    // Remembered so that the check during the box can tell whether the tree's selection moved.
    QTreeWidgetItem* pred = strom()->currentItem();
    QTreeWidgetItem* riadok = Tview()->topLevelItem(0);
    ASSERT_NE(riadok, nullptr);
    // With no current row, a click that got through to the list would show up as a change.
    Tview()->setCurrentItem(nullptr);
    bool zablokovany = false;
    {
        // This step runs while the box is open: it tries both clicks, notes the outcome, and only
        // then presses the button. Without that press the box would stay open and the action could
        // not finish.
        Odpovede o({[&](QWidget* box) {
            klikni_v_okne(strom(), b);
            klikni_v_okne(Tview(), riadok);
            zablokovany = strom()->currentItem() == pred && Tview()->currentItem() != riadok;
            ::klikni(box, u"Itlačítko2"_s);
        }});
        run(e, e->odstranit_duplicitu);
        // No answers left proves that the box appeared and the step really ran.
        EXPECT_EQ(o.zostava(), 0);
    }
    EXPECT_TRUE(zablokovany);
    // Once the box is gone, the same click reaches the tree.
    klikni_v_okne(strom(), b);
    // This is the counter-check: the same click works now, so it was the box that stopped it
    // earlier and not a badly aimed point.
    EXPECT_EQ(strom()->currentItem(), b);
}

} // namespace
