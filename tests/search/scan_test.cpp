// The folder search window's scan, as the explorer's tree asks for it: what is found and counted, the
// empty states, repeated requests, the stop button in each phase, closing during a scan and a second
// request during a scan.
#include "search_fixture.h"

#include "support/gatedfs.h"
#include "ui/image_control.h"
#include "ui/list_scroll_bar.h"
#include "ui/path_label.h"

#include <QDir>
#include <QFile>
#include <QMenu>

#include <QHeaderView>

#include <algorithm>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using di3::search::frmhladanie;

TEST_F(SearchTest, FindsMusicAndPlaylistsHiddenOnesTooAndListsThemByName) {
    spusti({"Hudba/b.mp3", "Hudba/SONG.MP3", "Hudba/Mix.M3U", "Hudba/list.txt", "Hudba/c.wav", "Hudba/d.wma",
            "Hudba/e.m3u", "Hudba/f.pls", "Hudba/G.asx", "Hudba/.skryty.mp3", "Hudba/.skryta/h.mp3",
            "Hudba/Album/b.mp3", "Hudba/Album/obal.jpg"});
    hladaj(QStringLiteral("E:\\Hudba\\"));
    frmhladanie* h = hladanie();
    EXPECT_EQ(h->lbladresar->text(), QStringLiteral("E:\\Hudba\\"));
    EXPECT_EQ(pocet(), QStringLiteral("  13, z toho hudobné:   9"));
    EXPECT_EQ(texty(), QStringLiteral(".skryty.mp3 b.mp3 b.mp3 c.wav d.wma e.m3u f.pls G.asx h.mp3").split(u' '));
    EXPECT_TRUE(kluce().contains(QStringLiteral("E:\\Hudba\\Album\\b.mp3")));
    EXPECT_TRUE(kluce().contains(QStringLiteral("E:\\Hudba\\.skryta\\h.mp3")));
    EXPECT_FALSE(h->results->item(0).icon.isEmpty());
    EXPECT_FALSE(h->results->data(h->results->index(0), Qt::DecorationRole).isNull());
    EXPECT_TRUE(h->Lview->isVisible());
    EXPECT_TRUE(h->Lview->isEnabled());
    // Under the heading, each item as wide as the heading's column.
    EXPECT_TRUE(h->Lview->header()->isVisible());
    EXPECT_EQ(h->Lview->header()->model()->headerData(0, Qt::Horizontal), QStringLiteral("Nájdené súbory"));
    EXPECT_GT(h->Lview->viewport()->geometry().top(), h->Lview->header()->geometry().top());
    EXPECT_EQ(h->Lview->visualRect(h->results->index(0)).width(), h->Lview->header()->sectionSize(0));
    EXPECT_FALSE(h->Lview->indexAt(QPoint(h->Lview->header()->sectionSize(0) + 5, 3)).isValid());
    EXPECT_FALSE(h->PicInfo->isVisible());
    EXPECT_FALSE(h->scrollBar->shown()); // everything fits
    EXPECT_EQ(h->Lview->currentIndex().row(), 0);
    EXPECT_EQ(h->statusLine.lblbar->text(), h->results->key(0));
    EXPECT_TRUE(h->info_o_subore->isEnabled());
    EXPECT_TRUE(h->uloz_playlist->isEnabled());
}

TEST_F(SearchTest, AnEmptyTreeLeavesTheListHiddenAndATreeWithoutMusicSaysSo) {
    spusti({"Prazdny/", "Ine/obal.jpg", "Ine/list.txt", "Ine/SONG.MP3", "Hudba/a.mp3"});
    hladaj(QStringLiteral("E:\\Hudba\\"));
    EXPECT_EQ(hladanie()->statusLine.lblbar->text(), QStringLiteral("E:\\Hudba\\a.mp3"));
    hladaj(QStringLiteral("E:\\Prazdny\\"));
    EXPECT_EQ(pocet(), QStringLiteral("  "));
    EXPECT_EQ(hladanie()->statusLine.lblbar->text(), QString()); // no result, so no path of an earlier one
    EXPECT_FALSE(hladanie()->Lview->isVisible());
    EXPECT_FALSE(hladanie()->PicInfo->isVisible());
    EXPECT_EQ(hladanie()->results->rowCount(), 0);

    hladaj(QStringLiteral("E:\\Ine\\"));
    EXPECT_EQ(pocet(), QStringLiteral("  3, z toho hudobné:   "));
    EXPECT_EQ(texty(), QStringList{QStringLiteral("neboli nájdené žiadne súbory")});
    EXPECT_TRUE(kluce().first().isEmpty());
    EXPECT_TRUE(hladanie()->Lview->isVisible());
    EXPECT_FALSE(hladanie()->Lview->isEnabled());
    EXPECT_EQ(hladanie()->statusLine.lblbar->text(), QString());
    EXPECT_FALSE(hladanie()->info_o_subore->isEnabled());
    EXPECT_FALSE(hladanie()->uloz_playlist->isEnabled());
    // Nothing can be started from the line: it opens no menu.
    frmhladanie* h = hladanie();
    QTest::mouseClick(h->Lview->viewport(), Qt::RightButton, {}, h->Lview->visualRect(h->results->index(0)).center());
    EXPECT_FALSE(h->menu1->isVisible());
}

TEST_F(SearchTest, TheFolderShownIsNotScannedAgainAndAnotherOneIs) {
    spusti({"A/a.mp3", "B/b.mp3"});
    hladaj(QStringLiteral("E:\\A\\"));
    frmhladanie* h = hladanie();
    QSignalSpy zaciatky(h, &frmhladanie::phaseStarted);
    poziadaj(QStringLiteral("E:\\A\\"));
    // A scan would start as the window is activated.
    ASSERT_TRUE(QTest::qWaitFor([h] { return h->isActiveWindow(); }, 5000));
    EXPECT_EQ(zaciatky.size(), 0);
    EXPECT_EQ(hladanie(), h);
    EXPECT_EQ(texty(), QStringList{QStringLiteral("a.mp3")});
    hladaj(QStringLiteral("E:\\B\\"));
    EXPECT_EQ(hladanie(), h);
    EXPECT_EQ(texty(), QStringList{QStringLiteral("b.mp3")});
}

// A folder too long for its line takes more lines, counts too wide for theirs go below the caption, and the
// list starts below both with its bottom edge where it was: nothing reaches past the window's edge.
TEST_F(SearchTest, ALongFolderAndWideCountsWrapAndTheListMovesDown) {
    const QString dlhy = u"Veľmi dlhý názov priečinka s hudbou z osemdesiatych a deväťdesiatych rokov\\"_s;
    spusti({"Veľmi dlhý názov priečinka s hudbou z osemdesiatych a deväťdesiatych rokov/a.mp3"});
    hladaj(u"E:\\"_s + dlhy);
    frmhladanie* h = hladanie();
    EXPECT_EQ(h->lbladresar->text(), u"E:\\"_s + dlhy); // exactly as asked, so it is not scanned again
    const auto* cesta = static_cast<const di3::ui::PathLabel*>(h->lbladresar);
    EXPECT_EQ(cesta->height(), 26);
    EXPECT_EQ(cesta->lines().size(), 2);
    for (const QString& riadok : cesta->lines())
        EXPECT_LE(cesta->fontMetrics().horizontalAdvance(riadok), cesta->width()) << riadok.toStdString();
    EXPECT_EQ(h->Label3->y(), 45);
    EXPECT_EQ(h->lblpočet->pos(), QPoint(92, 45));
    EXPECT_EQ(h->Lview->geometry(), QRect(4, 61, 313, 296));
    EXPECT_EQ(h->findChild<QWidget*>(u"PicPosuv"_s)->geometry().top(), 61);

    h->showCounts(u"1 234 567 - prerušené, z toho hudobné: 1 234 567"_s);
    EXPECT_EQ(h->lblpočet->pos(), QPoint(4, 59));
    EXPECT_LE(h->lblpočet->geometry().right(), h->width() - 4);
    EXPECT_EQ(h->Lview->geometry(), QRect(4, 75, 313, 282));
    h->showCounts(u"  12, z toho hudobné:   3"_s);
    EXPECT_EQ(h->lblpočet->pos(), QPoint(92, 45));
    EXPECT_EQ(h->Lview->geometry(), QRect(4, 61, 313, 296));
}

// Many folders of a few files below E:\Velky\A, whose listing a gate can hold, so that the walk waits there
// (the start folder, E:\Velky, is read whole, without a stop check; the walk looks after every further one).
class StoppedScanTest : public SearchTest {
protected:
    static constexpr int folders = 3000;

    void SetUp() override {
        SearchTest::SetUp();
        spusti({"Velky/A/z.mp3", "Maly/x.mp3"});
        const QString a = disky->host(QStringLiteral("E:\\Velky\\A"));
        for (int i = 0; i < folders; ++i) {
            const QString f = a + QStringLiteral("/f%1").arg(i);
            ASSERT_TRUE(QDir().mkpath(f));
            for (const char* n : {"/a.mp3", "/b.wav", "/c.txt"}) {
                QFile s(f + QString::fromUtf8(n));
                ASSERT_TRUE(s.open(QIODevice::WriteOnly));
            }
        }
        gate = std::make_unique<GatedFileSystem>(*fs, QStringLiteral("E:\\Velky\\A\\"));
        di3::ui::registerWindowMaker(QStringLiteral("frmhladanie"),
                                       [this](QWidget*) { return new frmhladanie(nastavenia, *gate); });
    }
    void TearDown() override {
        gate->open();
        SearchTest::TearDown();
        gate.reset();
    }
    bool held() const { return QTest::qWaitFor([this] { return gate->held(); }, 20000); }

    static void stop() { QTest::mouseClick(hladanie()->Istop, Qt::LeftButton, {}, QPoint(5, 5)); }
    static int number(const QString& t) { return QString(t).remove(u' ').toInt(); }
    // What is listed is sorted by name ignoring case.
    static bool sorted(const QStringList& texts) {
        return std::is_sorted(texts.begin(), texts.end(),
                              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    }
    // Runs `act` once, as the window shows `phase`.
    static void in_phase(int phase, std::function<void()> act) {
        auto once = std::make_shared<bool>(false);
        QObject::connect(hladanie(), &frmhladanie::phaseStarted, hladanie(), [phase, act, once](int p) {
            if (p == phase && !std::exchange(*once, true))
                act();
        });
    }

    std::unique_ptr<GatedFileSystem> gate;
};

const QString everything = QStringLiteral(" 9 001, z toho hudobné:  6 001");

TEST_F(StoppedScanTest, WithoutAStopEverythingIsListed) {
    gate->open();
    hladaj(QStringLiteral("E:\\Velky\\"));
    EXPECT_EQ(pocet(), everything);
    EXPECT_EQ(hladanie()->results->rowCount(), 6001);
    EXPECT_TRUE(sorted(texty()));
    EXPECT_EQ(texty().first(), QStringLiteral("a.mp3"));
    EXPECT_EQ(texty().last(), QStringLiteral("z.mp3"));
}

// Held in its second folder: the stop ends the walk right after it, and what it found is listed.
TEST_F(StoppedScanTest, StopDuringTheWalkListsWhatWasFoundAndMarksTheCount) {
    poziadaj(QStringLiteral("E:\\Velky\\"));
    QSignalSpy koniec(hladanie(), &frmhladanie::scanEnded);
    ASSERT_TRUE(held());
    stop();
    gate->open();
    ASSERT_TRUE(koniec.wait(20000));
    EXPECT_EQ(pocet(), QStringLiteral("  1 - prerušené, z toho hudobné:   1"));
    EXPECT_EQ(texty(), QStringList{QStringLiteral("z.mp3")});
    EXPECT_EQ(hladanie()->Istop->imageKey(), QStringLiteral("Istop1"));
}

// Once the walk is over a stop is never forgotten: the filter, or the listing when the filter had ended,
// stops on it.
TEST_F(StoppedScanTest, StopWhenTheFilterStartsEndsTheFilterOrTheListingUnmarked) {
    gate->open();
    poziadaj(QStringLiteral("E:\\Velky\\"));
    QSignalSpy koniec(hladanie(), &frmhladanie::scanEnded);
    in_phase(2, [] { stop(); });
    ASSERT_TRUE(koniec.wait(20000));
    const QStringList casti = pocet().split(QStringLiteral(", z toho hudobné: "));
    ASSERT_EQ(casti.size(), 2) << pocet().toStdString();
    EXPECT_EQ(number(casti[0]), 9001);
    const int n = hladanie()->results->rowCount();
    EXPECT_GE(n, 1);
    EXPECT_LE(n, number(casti[1]));
    EXPECT_LT(n, 6001);
    EXPECT_TRUE(sorted(texty()));
}

// A stop as the listing starts keeps its first item; the counts are those of the whole walk and filter.
TEST_F(StoppedScanTest, StopWhenTheListingStartsKeepsTheFirstItemUnmarked) {
    gate->open();
    poziadaj(QStringLiteral("E:\\Velky\\"));
    QSignalSpy koniec(hladanie(), &frmhladanie::scanEnded);
    in_phase(3, [] { stop(); });
    ASSERT_TRUE(koniec.wait(20000));
    EXPECT_EQ(pocet(), everything);
    ASSERT_EQ(hladanie()->results->rowCount(), 1);
    EXPECT_FALSE(kluce().first().isEmpty());
    EXPECT_TRUE(hladanie()->Lview->isVisible());
    EXPECT_TRUE(hladanie()->Lview->isEnabled());
    EXPECT_FALSE(hladanie()->scrollBar->shown());
}

// Closed while the walk runs, as the filter starts and as the listing starts: the scan stops before the
// window goes, nothing of it arrives afterwards, and the next request loads the window anew.
TEST_F(StoppedScanTest, ClosingInEachPhaseStopsTheScanBeforeTheWindowGoesAway) {
    for (int phase : {1, 2, 3}) {
        SCOPED_TRACE(phase);
        poziadaj(QStringLiteral("E:\\Velky\\"));
        QPointer<frmhladanie> h = hladanie();
        QSignalSpy koniec(h, &frmhladanie::scanEnded);
        if (phase != 1)
            gate->open();
        if (phase == 1) {
            ASSERT_TRUE(held());
            gate->open();
            EXPECT_TRUE(h->close());
        } else {
            in_phase(phase, [h] { EXPECT_TRUE(h->close()); });
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return h.isNull(); }, 20000));
        EXPECT_EQ(koniec.size(), 0);
        EXPECT_EQ(hladanie(), nullptr);
        hladaj(QStringLiteral("E:\\Maly\\"));
        EXPECT_EQ(texty(), QStringList{QStringLiteral("x.mp3")});
        delete hladanie();
        gate = std::make_unique<GatedFileSystem>(*fs, QStringLiteral("E:\\Velky\\A\\"));
    }
}

TEST_F(StoppedScanTest, ASecondRequestDuringAScanStopsItAndRunsAfterIt) {
    poziadaj(QStringLiteral("E:\\Velky\\"));
    frmhladanie* h = hladanie();
    QSignalSpy koniec(h, &frmhladanie::scanEnded);
    ASSERT_TRUE(held());
    poziadaj(QStringLiteral("E:\\Maly\\"));
    gate->open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return koniec.size() == 2; }, 20000));
    EXPECT_EQ(h->lbladresar->text(), QStringLiteral("E:\\Maly\\"));
    EXPECT_EQ(pocet(), QStringLiteral("  1, z toho hudobné:   1"));
    EXPECT_EQ(texty(), QStringList{QStringLiteral("x.mp3")});
}

} // namespace
