// Long work in an editor: the window answers while it runs, and closing the window or starting the work
// anew stops it, with nothing of it reaching what is gone.
#include "editor_fixture.h"

#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

QByteArray longPlaylist(int entries) {
    QByteArray text;
    for (int i = 0; i < entries; ++i)
        text += "a.mp3\r\n";
    return text;
}

// At the third turn of the event loop that finds an editor busy, `act` is done with it: the window has
// answered while its work ran, and the work is in the middle.
class AtThirdBusyTurn {
public:
    explicit AtThirdBusyTurn(std::function<void(di3::playlist_editor::frmplejlist*)> act) {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this, act = std::move(act)] {
            for (QWidget* w : di3::ui::windowsWithTagPrefix(u"vrbalinfrmplejlist"_s)) {
                auto* e = qobject_cast<di3::playlist_editor::frmplejlist*>(w);
                if (e && e->busy() && ++busyTurns == 3) {
                    timer_.stop();
                    cursor = e->cursor().shape();
                    act(e);
                    return;
                }
            }
        });
        timer_.start();
    }
    int busyTurns = 0;
    Qt::CursorShape cursor = Qt::ArrowCursor; // the editor's pointer at that turn

private:
    QTimer timer_;
};

// Answered ÁNO, the import of a long playlist runs; the window is closed a moment later by its close image,
// or by the explorer, which closes every editor. Nothing of the import may reach the window that is gone.
TEST_F(EditorTest, AnEditorClosedDuringAnImportIsGoneAndNothingFollows) {
    for (const bool explorer : {false, true}) {
        spusti({"E:a.mp3"});
        disky->file(u"E:\\big.m3u"_s, longPlaylist(30000));
        QPointer<frmplejlist> e = editor(u"nový playlist"_s);
        boxy.clear();
        Odpovede o({[&](QWidget* w) {
            tlacidlo(1)(w);
            QTimer::singleShot(1, e, [&] {
                if (explorer)
                    okno->close();
                else
                    ::klikni(e, u"IZavri"_s);
            });
        }});
        pusti(e, u"E:\\big.m3u"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return e.isNull(); }, 20000));
        EXPECT_EQ(boxy.size(), 1) << "the question only, no summary";
    }
}

TEST_F(EditorTest, EachLongActionAnswersMeanwhileAndStopsWhenTheWindowCloses) {
    enum Action { Load, Import, Duplicates, Cleaning, Order, Save };
    for (const Action a : {Load, Import, Duplicates, Cleaning, Order, Save}) {
        const bool explorer = a % 2 == 1; // the close image, or the explorer's close
        SCOPED_TRACE(testing::Message() << "action " << a << (explorer ? " closed by the explorer" : ""));
        spusti({"E:a.mp3", "E:out/"});
        disky->file(u"E:\\big.m3u"_s, longPlaylist(frmplejlist::mostItems));
        frmplejlist* e = a == Load ? nullptr : editor(a == Import ? u"nový playlist"_s : u"E:\\big.m3u"_s);
        boxy.clear();
        AtThirdBusyTurn zavri([&](frmplejlist* busy) {
            if (explorer)
                okno->close();
            else
                ::klikni(busy, u"IZavri"_s);
        });
        // What the action asks before its long work.
        Odpovede o(a == Import ? QList<Odpovede::Krok>{tlacidlo(1)}
                   : a == Save ? QList<Odpovede::Krok>{ulozit_ako(u"E:\\out\\big.m3u"_s), tlacidlo(2)}
                               : QList<Odpovede::Krok>{});
        switch (a) {
        case Load:
            di3::ui::openWindow(u"frmplejlist"_s, okno.get(), u"E:\\big.m3u"_s, di3::ui::Opening::modeless);
            break;
        case Import:
            pusti(e, u"E:\\big.m3u"_s);
            break;
        case Duplicates:
            run(e, e->odstranit_duplicitu);
            break;
        case Cleaning:
            run(e, e->odstranit_neplatne_odkazy);
            break;
        case Order:
            run(e, e->neradit);
            break;
        case Save:
            run(e, e->ulozit_ako_plejlist);
            break;
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return di3::ui::windowsWithTagPrefix(u"vrbalinfrmplejlist"_s).isEmpty(); }, 20000));
        EXPECT_EQ(zavri.busyTurns, 3);
        EXPECT_EQ(o.zostava(), 0);
        EXPECT_EQ(boxy.size(), a == Save ? 1 : a == Import ? 1 : 0) << "nothing is asked or told after the work";
        if (a == Duplicates) {
            EXPECT_EQ(zavri.cursor, Qt::WaitCursor) << "the busy pointer while the duplicates are looked for";
        }
        if (a == Save) {
            EXPECT_FALSE(disky->exists(u"E:\\out\\big.m3u"_s));
        }
    }
}

TEST_F(EditorTest, ALoadStartedAnewReplacesTheOneInFlight) {
    spusti({"E:a.mp3", "E:b.mp3", "E:small.m3u=b.mp3\r\na.mp3\r\n"});
    disky->file(u"E:\\big.m3u"_s, longPlaylist(frmplejlist::mostItems));
    AtThirdBusyTurn znova([](frmplejlist* e) { e->txtodkaz->setText(u"E:\\small.m3u"_s); });
    ASSERT_TRUE(di3::ui::openWindow(u"frmplejlist"_s, okno.get(), u"E:\\big.m3u"_s, di3::ui::Opening::modeless));
    auto* e = qobject_cast<frmplejlist*>(di3::ui::windowsWithTagPrefix(u"vrbalinfrmplejlist"_s).last());
    ASSERT_TRUE(QTest::qWaitFor([&] { return znova.busyTurns == 3; }, 20000));
    finish(e);
    EXPECT_EQ(kluce(e), (QStringList{u"položka:1súbor=b.mp3"_s, u"položka:2súbor=a.mp3"_s}));
    EXPECT_EQ(e->povodne_poradie, kluce(e));
    EXPECT_EQ(e->lblpočet->text(), u"Počet odkazov v playliste: 2"_s);
}

// While the work runs the list takes no drop, no Delete and no menu, so nothing changes under it.
TEST_F(EditorTest, TheListWaitsForTheWorkInFlight) {
    spusti({"E:a.mp3", "E:b.mp3"});
    disky->file(u"E:\\big.m3u"_s, longPlaylist(frmplejlist::mostItems));
    frmplejlist* e = editor(u"E:\\big.m3u"_s);
    QMimeData b;
    b.setText(u"E:\\b.mp3"_s);
    AtThirdBusyTurn pokus([&](frmplejlist* busy) {
        send_drop(busy, &b);
        QTest::keyClick(busy->Lview, Qt::Key_Delete);
        klikni(busy->Lview, busy->Lview->topLevelItem(0), Qt::RightButton);
        EXPECT_FALSE(busy->menu1->isVisible());
    });
    Odpovede o({tlacidlo(1)});
    run(e, e->odstranit_neplatne_odkazy);
    EXPECT_EQ(pokus.busyTurns, 3);
    ASSERT_EQ(boxy.size(), 1);
    EXPECT_EQ(boxy[0].otazka, u"Neboli zistené neplatné odkazy."_s);
    EXPECT_EQ(e->Lview->topLevelItemCount(), frmplejlist::mostItems);
    EXPECT_FALSE(e->zmena);
}

} // namespace
