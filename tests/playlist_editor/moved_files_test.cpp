// Finding moved files: the menu entry's state, the folder browser, the chooser of ties, the summary and
// the close question after a relink.
#include "editor_fixture.h"
#include "support/withoutprivileges.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

// The folder browser answered with the folder it starts at (the root of the playlist's drive).
Odpovede::Krok koren_disku(QString* zaciatok) {
    // The start folder is written through the pointer, so the caller's string must live until the
    // step has run. A failed ASSERT leaves only this lambda, before the button is pressed.
    return [zaciatok](QWidget* w) {
        auto* t = w->findChild<QTreeWidget*>(QStringLiteral("stromadresarov"));
        ASSERT_NE(t, nullptr) << "expected the folder browser, not " << w->metaObject()->className();
        ASSERT_NE(t->currentItem(), nullptr);
        *zaciatok = t->currentItem()->text(0);
        ::klikni(w, QStringLiteral("Iok"));
    };
}

// The chooser answered with the candidate `cesta`; what it listed goes to `videl`.
Odpovede::Krok kandidat(QString cesta, QStringList* videl) {
    return [cesta, videl](QWidget* w) {
        ASSERT_EQ(w->objectName(), u"RelinkChooser"_s) << "expected the chooser, not " << w->metaObject()->className();
        auto* l = w->findChild<QListWidget*>(QStringLiteral("lstsubory"));
        ASSERT_NE(l, nullptr);
        for (int i = 0; i < l->count(); ++i)
            videl->append(l->item(i)->text());
        // The whole path must match exactly one row. None or two would end the step before
        // anything is chosen.
        const auto najdene = l->findItems(cesta, Qt::MatchExactly);
        ASSERT_EQ(najdene.size(), 1) << cesta.toStdString();
        l->setCurrentItem(najdene.first());
        ::klikni(w, QStringLiteral("Ivybrat"));
    };
}

} // namespace

// The links end in different ways. a.mp3 has two candidates and the one in Rock wins, as the old
// link was in Rock too; b.wma is found as b.mp3; tie.mp3 has to be asked about; tie2.mp3 follows
// that answer; gone.mp3 is nowhere; here.mp3 was valid and is left alone. The summary counts the
// five red links: 2 by name (a and tie2), 1 by another extension, 1 asked and 1 not found.
TEST_F(EditorTest, MovedFilesAreFoundAskedAndSummed) {
    spusti({"E:new/Rock/a.mp3", "E:misc/a.mp3", "E:new/b.mp3", "E:new/x/tie.mp3", "E:new/y/tie.mp3", "E:new/x/tie2.mp3",
            "E:new/y/tie2.mp3", "E:lists/here.mp3",
            "E:lists/l.m3u=E:\\old\\Rock\\a.mp3\r\nE:\\old\\b.wma\r\nE:\\old\\tie.mp3\r\nE:\\old\\tie2.mp3\r\n"
            "E:\\old\\gone.mp3\r\nhere.mp3\r\n"});
    frmplejlist* e = editor(u"E:\\lists\\l.m3u"_s);
    // The entry's state is read after a right click has opened the menu on item i; the menu is
    // hidden again so that it doesn't cover the next click.
    const auto ponuka = [e](int i) {
        klikni(e->Lview, e->Lview->topLevelItem(i), Qt::RightButton);
        e->menu1->hide();
        return e->najst_presunute->isEnabled();
    };
    EXPECT_TRUE(ponuka(5)); // any red item in the list, whichever is selected
    const QList<QAction*> poradie = e->menu1->actions();
    EXPECT_EQ(poradie.indexOf(e->najst_presunute), poradie.indexOf(e->odstranit->menuAction()) + 1);

    QString zaciatok;
    QStringList videl;
    {
        // The answers are used in the order the windows appear: folder browser, chooser, summary.
        Odpovede o({koren_disku(&zaciatok), kandidat(u"E:\\new\\y\\tie.mp3"_s, &videl), tlacidlo(1)});
        e->najst_presunute->trigger();
        // The search goes on after trigger() returns, so the test waits until no answer is left
        // over. The block keeps the answers alive until then.
        QTRY_COMPARE_WITH_TIMEOUT(o.zostava(), 0, 20000);
    }
    EXPECT_TRUE(zaciatok.startsWith(u"e:"_s)) << zaciatok.toStdString();
    // Sorted, because the order in which the chooser lists candidates is not what is tested.
    videl.sort();
    EXPECT_EQ(videl, (QStringList{u"E:\\new\\x\\tie.mp3"_s, u"E:\\new\\y\\tie.mp3"_s}));
    ASSERT_FALSE(boxy.isEmpty());
    EXPECT_EQ(boxy.last().nadpis, u"Hotovo"_s);
    // tie2.mp3 follows the folder chosen for tie.mp3: one question only.
    EXPECT_EQ(boxy.last().otazka,
              u"Počet súborov nájdených podľa názvu: 2\rPočet súborov nájdených s inou príponou: 1\r"
              u"Počet položiek, na ktoré som sa pýtal: 1\rPočet nenájdených súborov: 1"_s);
    EXPECT_EQ(boxy.last().tlacidla, u"Oukej ..."_s);
    // A relinked item keeps its number and gets the new absolute path in its key. The link not
    // found and the relative valid one stay as they were written.
    EXPECT_EQ(kluce(e), (QStringList{u"položka:1súbor=E:\\new\\Rock\\a.mp3"_s, u"položka:2súbor=E:\\new\\b.mp3"_s,
                                     u"položka:3súbor=E:\\new\\y\\tie.mp3"_s, u"položka:4súbor=E:\\new\\y\\tie2.mp3"_s,
                                     u"položka:5súbor=E:\\old\\gone.mp3"_s, u"položka:6súbor=here.mp3"_s}));
    // The shown name follows the new file, so b.wma now reads b.mp3.
    EXPECT_EQ(texty(e)[1], u"b.mp3"_s);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(cervena(e, i), i == 4) << i;
    // The remembered order holds keys, so it has to be rewritten along with them, or it would name
    // items that no longer exist.
    EXPECT_EQ(e->povodne_poradie, kluce(e));
    EXPECT_TRUE(e->zmena);
    EXPECT_TRUE(ponuka(0)); // gone.mp3 is still red

    // The close question, then nothing saved with NIE.
    boxy.clear();
    {
        Odpovede o({tlacidlo(2)});
        EXPECT_TRUE(e->close());
    }
    ASSERT_EQ(boxy.size(), 1);
    EXPECT_EQ(boxy[0].nadpis, u"Uložiť zmeny ?"_s);
}

TEST_F(EditorTest, FindingMovedFilesNeedsARedItem) {
    spusti({"E:a.mp3", "E:l.m3u=a.mp3\r\n"});
    frmplejlist* e = editor(u"E:\\l.m3u"_s);
    klikni(e->Lview, e->Lview->topLevelItem(0), Qt::RightButton);
    e->menu1->hide();
    EXPECT_FALSE(e->najst_presunute->isEnabled());
    // No answers are prepared here, so a window opened by this call would be left waiting.
    e->najst_presunute->trigger(); // nothing to find: no folder browser, no box
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(e->zmena);
}

TEST_F(EditorTest, ClosingTheWindowStopsTheWalk) {
    spusti({"E:lists/l.m3u=E:\\old\\a.mp3\r\n"});
    // 300 folders with a subfolder each keep the walk busy long enough for the window to be closed
    // in the middle of it. The files are called x.mp3, so none of them matches the missing a.mp3
    // and no link changes.
    for (int i = 0; i < 300; ++i)
        disky->file(u"E:\\new\\f"_s + QString::number(i) + u"\\g\\x.mp3"_s);
    frmplejlist* e = editor(u"E:\\lists\\l.m3u"_s);
    QString zaciatok;
    {
        Odpovede o({koren_disku(&zaciatok)});
        e->najst_presunute->trigger();
        // No waiting is needed here: the folder browser is answered inside trigger(), and only the
        // walk after it runs on.
        EXPECT_EQ(o.zostava(), 0);
    }
    EXPECT_TRUE(e->lblbar->text().startsWith(u"Hľadajú sa presunuté súbory"_s)) << e->lblbar->text().toStdString();
    // Becomes null when the window is deleted, which may happen some time after close() has
    // returned. Inside this test the name hides the fixture's okno.
    const QPointer<frmplejlist> okno(e);
    EXPECT_TRUE(e->close()); // nothing changed yet: no question
    QTRY_VERIFY_WITH_TIMEOUT(okno.isNull(), 20000);
    EXPECT_TRUE(boxy.isEmpty());
    // No step is left to answer a box, so a summary shown after the close would still be open
    // here.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(EditorTest, AFolderThatCannotBeReadIsReported) {
    spusti({"E:lists/l.m3u=E:\\old\\a.mp3\r\n", "E:locked/a.mp3"});
    disky->setMode(u"E:\\locked"_s, 0);
    // Permission bits do not hold back a root user, hence this object for the rest of the test.
    const WithoutPrivileges bez_prav;
    frmplejlist* e = editor(u"E:\\lists\\l.m3u"_s);
    {
        Odpovede o({[](QWidget* w) {
                        auto* t = w->findChild<QTreeWidget*>(QStringLiteral("stromadresarov"));
                        ASSERT_NE(t, nullptr);
                        QTreeWidgetItem* koren = t->currentItem();
                        ASSERT_NE(koren, nullptr);
                        // Expanded first, so that the root's folders are there to be searched for
                        // "locked".
                        koren->setExpanded(true);
                        QTreeWidgetItem* zamknuty = nullptr;
                        for (int i = 0; i < koren->childCount(); ++i)
                            if (koren->child(i)->text(0) == u"locked"_s)
                                zamknuty = koren->child(i);
                        ASSERT_NE(zamknuty, nullptr);
                        // The unreadable folder is itself the start of the search, so the walk
                        // fails at its first step and the error box comes in place of the summary.
                        t->setCurrentItem(zamknuty);
                        ::klikni(w, QStringLiteral("Iok"));
                    },
                    tlacidlo(1)});
        e->najst_presunute->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(o.zostava(), 0, 20000);
    }
    ASSERT_EQ(boxy.size(), 1);
    EXPECT_EQ(boxy[0].nadpis, u"CHYBA"_s);
    EXPECT_TRUE(boxy[0].otazka.startsWith(u"Došlo k neočakávanej chybe (č. 70)"_s)) << boxy[0].otazka.toStdString();
    // The locked folder does hold an a.mp3, but the failed search relinks nothing and leaves the
    // playlist unchanged.
    EXPECT_TRUE(cervena(e, 0));
    EXPECT_FALSE(e->zmena);
    // The folder gets its rights back so that it can be read and removed again.
    disky->setMode(u"E:\\locked"_s, 0755);
}
