// Finding moved files: the menu entry's state, the folder browser, the chooser of ties, the summary and
// the close question after a relink.
#include "editor_fixture.h"
#include "support/withoutprivileges.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QScreen>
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

// Whether every line of the label's text fits its width, and all its lines its height.
bool fits(const QLabel* l) {
    const QFontMetrics m(l->font());
    const QStringList lines = l->text().split(u'\n');
    for (const QString& line : lines)
        if (m.horizontalAdvance(line) > l->width())
            return false;
    return lines.size() * m.height() <= l->height();
}

// The summary box looked at (each count on its line), then answered.
Odpovede::Krok suhrn(QString* text) {
    return [text](QWidget* w) {
        auto* l = w->findChild<QLabel*>(QStringLiteral("lblotazka"));
        ASSERT_NE(l, nullptr) << "expected the summary box, not " << w->metaObject()->className();
        *text = l->text();
        EXPECT_TRUE(fits(l)) << text->toStdString();
        ::klikni(w, QStringLiteral("Itlačítko1"));
    };
}

} // namespace

TEST_F(EditorTest, MovedFilesAreFoundAskedAndSummed) {
    spusti({"E:new/Rock/a.mp3", "E:misc/a.mp3", "E:new/b.mp3", "E:new/x/tie.mp3", "E:new/y/tie.mp3", "E:new/x/tie2.mp3",
            "E:new/y/tie2.mp3", "E:lists/here.mp3",
            "E:lists/l.m3u=E:\\old\\Rock\\a.mp3\r\nE:\\old\\b.wma\r\nE:\\old\\tie.mp3\r\nE:\\old\\tie2.mp3\r\n"
            "E:\\old\\gone.mp3\r\nhere.mp3\r\n"});
    frmplejlist* e = editor(u"E:\\lists\\l.m3u"_s);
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
        Odpovede o({koren_disku(&zaciatok), kandidat(u"E:\\new\\y\\tie.mp3"_s, &videl), tlacidlo(1)});
        e->najst_presunute->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return o.zostava() == 0; }, 20000));
    }
    EXPECT_TRUE(zaciatok.startsWith(u"e:"_s)) << zaciatok.toStdString();
    videl.sort();
    EXPECT_EQ(videl, (QStringList{u"E:\\new\\x\\tie.mp3"_s, u"E:\\new\\y\\tie.mp3"_s}));
    ASSERT_FALSE(boxy.isEmpty());
    EXPECT_EQ(boxy.last().nadpis, u"Hotovo"_s);
    // tie2.mp3 follows the folder chosen for tie.mp3: one question only.
    EXPECT_EQ(boxy.last().otazka, u"Nájdených podľa názvu: 2\rNájdených s inou príponou: 1\r"
                                  u"Položiek, na ktoré som sa pýtal: 1\rNenájdených súborov: 1"_s);
    EXPECT_EQ(boxy.last().tlacidla, u"Oukej ..."_s);
    EXPECT_EQ(kluce(e), (QStringList{u"položka:1súbor=E:\\new\\Rock\\a.mp3"_s, u"položka:2súbor=E:\\new\\b.mp3"_s,
                                     u"položka:3súbor=E:\\new\\y\\tie.mp3"_s, u"položka:4súbor=E:\\new\\y\\tie2.mp3"_s,
                                     u"položka:5súbor=E:\\old\\gone.mp3"_s, u"položka:6súbor=here.mp3"_s}));
    EXPECT_EQ(texty(e)[1], u"b.mp3"_s);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(cervena(e, i), i == 4) << i;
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
    for (int i = 0; i < 300; ++i)
        disky->file(u"E:\\new\\f"_s + QString::number(i) + u"\\g\\x.mp3"_s);
    frmplejlist* e = editor(u"E:\\lists\\l.m3u"_s);
    QString zaciatok;
    {
        Odpovede o({koren_disku(&zaciatok)});
        e->najst_presunute->trigger();
        EXPECT_EQ(o.zostava(), 0);
    }
    EXPECT_TRUE(e->lblbar->text().startsWith(u"Hľadajú sa presunuté súbory"_s)) << e->lblbar->text().toStdString();
    const QPointer<frmplejlist> okno(e);
    EXPECT_TRUE(e->close()); // nothing changed yet: no question
    ASSERT_TRUE(QTest::qWaitFor([&] { return okno.isNull(); }, 20000));
    EXPECT_TRUE(boxy.isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(EditorTest, AFolderThatCannotBeReadIsReported) {
    spusti({"E:lists/l.m3u=E:\\old\\a.mp3\r\n", "E:locked/a.mp3"});
    disky->setMode(u"E:\\locked"_s, 0);
    const WithoutPrivileges bez_prav;
    frmplejlist* e = editor(u"E:\\lists\\l.m3u"_s);
    {
        Odpovede o({[](QWidget* w) {
                        auto* t = w->findChild<QTreeWidget*>(QStringLiteral("stromadresarov"));
                        ASSERT_NE(t, nullptr);
                        QTreeWidgetItem* koren = t->currentItem();
                        ASSERT_NE(koren, nullptr);
                        koren->setExpanded(true);
                        QTreeWidgetItem* zamknuty = nullptr;
                        for (int i = 0; i < koren->childCount(); ++i)
                            if (koren->child(i)->text(0) == u"locked"_s)
                                zamknuty = koren->child(i);
                        ASSERT_NE(zamknuty, nullptr);
                        t->setCurrentItem(zamknuty);
                        ::klikni(w, QStringLiteral("Iok"));
                    },
                    tlacidlo(1)});
        e->najst_presunute->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return o.zostava() == 0; }, 20000));
    }
    ASSERT_EQ(boxy.size(), 1);
    EXPECT_EQ(boxy[0].nadpis, u"CHYBA"_s);
    EXPECT_TRUE(boxy[0].otazka.startsWith(u"Došlo k neočakávanej chybe (č. 70)"_s)) << boxy[0].otazka.toStdString();
    EXPECT_TRUE(cervena(e, 0));
    EXPECT_FALSE(e->zmena);
    disky->setMode(u"E:\\locked"_s, 0755);
}

// A file found only under a name the readers drop (THREE.MP3) is not taken: the item stays red, as it was.
TEST_F(EditorTest, AMovedFileUnderANameTheReadersDropIsNotTaken) {
    spusti({"E:New/CD1/THREE.MP3", "E:New/CD1/one.mp3",
            "E:lists/l.m3u=E:\\Old\\Disk1\\one.mp3\r\nE:\\Old\\Disk1\\three.mp3\r\n"});
    frmplejlist* e = editor(u"E:\\lists\\l.m3u"_s);
    QString zaciatok, sprava;
    {
        Odpovede o({koren_disku(&zaciatok), suhrn(&sprava)});
        e->najst_presunute->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return o.zostava() == 0; }, 20000));
    }
    EXPECT_EQ(sprava, u"Nájdených podľa názvu: 1\nNájdených s inou príponou: 0\nNájdených s neplatným typom: 1\n"
                      u"Položiek, na ktoré som sa pýtal: 0\nNenájdených súborov: 0"_s);
    EXPECT_EQ(kluce(e),
              (QStringList{u"položka:1súbor=E:\\New\\CD1\\one.mp3"_s, u"položka:2súbor=E:\\Old\\Disk1\\three.mp3"_s}));
    EXPECT_TRUE(cervena(e, 1));
}

// Many ties: what the walk settled is in the list at the first question; the chooser lists the candidates
// in name order, stands on the screen beside an editor at its edge and takes Enter; "Preskočiť všetky"
// ends the questions.
TEST_F(EditorTest, TheChooserTakesEnterAndCanSkipEveryQuestionLeft) {
    spusti({"E:new/Zeta/t1.mp3", "E:new/alfa/t1.mp3", "E:new/Beta/t1.mp3", "E:new/x/t2.mp3", "E:new/y/t2.mp3",
            "E:new/x/t3.mp3", "E:new/y/t3.mp3", "E:new/solo.mp3",
            "E:lists/l.m3u=E:\\o1\\t1.mp3\r\nE:\\o2\\t2.mp3\r\nE:\\o3\\t3.mp3\r\nE:\\old\\solo.mp3\r\n"});
    frmplejlist* e = editor(u"E:\\lists\\l.m3u"_s);
    const QRect obrazovka = e->screen()->availableGeometry();
    e->move(obrazovka.left() - 36, e->y());
    QString zaciatok, sprava;
    QStringList videl;
    QRect kde;
    bool uz_najdene = false;
    const auto prva = [&](QWidget* w) {
        ASSERT_EQ(w->objectName(), u"RelinkChooser"_s);
        kde = w->frameGeometry();
        uz_najdene = kluce(e).contains(u"položka:4súbor=E:\\new\\solo.mp3"_s) && e->zmena;
        auto* l = w->findChild<QListWidget*>(QStringLiteral("lstsubory"));
        ASSERT_NE(l, nullptr);
        for (int i = 0; i < l->count(); ++i)
            videl.append(l->item(i)->text());
        l->setCurrentRow(1);
        QTest::keyClick(l, Qt::Key_Return);
    };
    const auto vsetky = [](QWidget* w) {
        ASSERT_EQ(w->objectName(), u"RelinkChooser"_s);
        ::klikni(w, QStringLiteral("Ipreskocit_vsetky"));
    };
    // Then the summary; any other window is a question too many, closed so that the test ends.
    int navyse = 0;
    const Odpovede::Krok potom = [&](QWidget* w) {
        if (qobject_cast<di3::ui::frmBox*>(w)) {
            suhrn (&sprava)(w);
        } else {
            ++navyse;
            w->close();
        }
    };
    {
        Odpovede o({koren_disku(&zaciatok), prva, vsetky, potom, potom, potom});
        e->najst_presunute->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !sprava.isEmpty(); }, 30000));
    }
    EXPECT_EQ(navyse, 0);
    EXPECT_TRUE(uz_najdene);
    EXPECT_EQ(videl, (QStringList{u"E:\\new\\alfa\\t1.mp3"_s, u"E:\\new\\Beta\\t1.mp3"_s, u"E:\\new\\Zeta\\t1.mp3"_s}));
    EXPECT_TRUE(obrazovka.contains(kde)) << kde.x() << "," << kde.y();
    EXPECT_EQ(sprava, u"Nájdených podľa názvu: 1\nNájdených s inou príponou: 0\n"
                      u"Položiek, na ktoré som sa pýtal: 2\nPreskočených otázok: 1\nNenájdených súborov: 0"_s);
    EXPECT_EQ(kluce(e), (QStringList{u"položka:1súbor=E:\\new\\Beta\\t1.mp3"_s, u"položka:2súbor=E:\\o2\\t2.mp3"_s,
                                     u"položka:3súbor=E:\\o3\\t3.mp3"_s, u"položka:4súbor=E:\\new\\solo.mp3"_s}));
}

// The walk's count stays readable in the editor's width: the status line takes a second line for it.
TEST_F(EditorTest, TheWalksCountIsReadableInTheStatusLine) {
    spusti({"E:lists/l.m3u=E:\\old\\a.mp3\r\n"});
    for (int i = 0; i < 4000; ++i)
        disky->file(u"E:\\new\\f"_s + QString::number(i) + u"\\x.mp3"_s);
    frmplejlist* e = editor(u"E:\\lists\\l.m3u"_s);
    QString zaciatok;
    {
        Odpovede o({koren_disku(&zaciatok)});
        e->najst_presunute->trigger();
        EXPECT_EQ(o.zostava(), 0);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return e->lblbar->text().contains(u"rezretých súborov: "_s); }, 20000))
        << e->lblbar->text().toStdString();
    EXPECT_TRUE(fits(e->lblbar)) << e->lblbar->text().toStdString();
    EXPECT_LE(e->lblbar->geometry().bottom(), e->height());
    const QPointer<frmplejlist> okno(e);
    EXPECT_TRUE(e->close());
    ASSERT_TRUE(QTest::qWaitFor([&] { return okno.isNull(); }, 20000));
}
