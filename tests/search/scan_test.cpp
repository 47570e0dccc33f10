// The folder search window's scan, as the explorer's tree asks for it: what is found and counted, the
// empty states, repeated requests, the stop button in each phase, closing during a scan and a second
// request during a scan.
#include "search_fixture.h"

#include "ui/image_control.h"
#include "ui/list_scroll_bar.h"
#include "ui/path_label.h"

#include <QDir>
#include <QFile>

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
    EXPECT_FALSE(h->polozky->item(0).icon.isEmpty());
    EXPECT_FALSE(h->polozky->data(h->polozky->index(0), Qt::DecorationRole).isNull());
    EXPECT_TRUE(h->Lview->isVisible());
    EXPECT_TRUE(h->Lview->isEnabled());
    EXPECT_FALSE(h->PicInfo->isVisible());
    EXPECT_FALSE(h->posuvnik->shown()); // everything fits
    EXPECT_EQ(h->Lview->currentIndex().row(), 0);
    EXPECT_EQ(h->riadok.lblbar->text(), h->polozky->key(0));
    EXPECT_TRUE(h->info_o_subore->isEnabled());
    EXPECT_TRUE(h->uloz_playlist->isEnabled());
}

TEST_F(SearchTest, AnEmptyTreeLeavesTheListHiddenAndATreeWithoutMusicSaysSo) {
    spusti({"Prazdny/", "Ine/obal.jpg", "Ine/list.txt", "Ine/SONG.MP3", "Hudba/a.mp3"});
    hladaj(QStringLiteral("E:\\Hudba\\"));
    EXPECT_EQ(hladanie()->riadok.lblbar->text(), QStringLiteral("E:\\Hudba\\a.mp3"));
    hladaj(QStringLiteral("E:\\Prazdny\\"));
    EXPECT_EQ(pocet(), QStringLiteral("  "));
    EXPECT_EQ(hladanie()->riadok.lblbar->text(), QString()); // no result, so no path of an earlier one
    EXPECT_FALSE(hladanie()->Lview->isVisible());
    EXPECT_FALSE(hladanie()->PicInfo->isVisible());
    EXPECT_EQ(hladanie()->polozky->rowCount(), 0);

    hladaj(QStringLiteral("E:\\Ine\\"));
    EXPECT_EQ(pocet(), QStringLiteral("  3, z toho hudobné:   "));
    EXPECT_EQ(texty(), QStringList{QStringLiteral("neboli nájdené žiadne súbory")});
    EXPECT_TRUE(kluce().first().isEmpty());
    EXPECT_TRUE(hladanie()->Lview->isVisible());
    EXPECT_FALSE(hladanie()->Lview->isEnabled());
    EXPECT_EQ(hladanie()->riadok.lblbar->text(), QString());
    EXPECT_FALSE(hladanie()->info_o_subore->isEnabled());
    EXPECT_FALSE(hladanie()->uloz_playlist->isEnabled());
}

TEST_F(SearchTest, TheFolderShownIsNotScannedAgainAndAnotherOneIs) {
    spusti({"A/a.mp3", "B/b.mp3"});
    hladaj(QStringLiteral("E:\\A\\"));
    frmhladanie* h = hladanie();
    QSignalSpy zaciatky(h, &frmhladanie::scanEnded);
    poziadaj(QStringLiteral("E:\\A\\"));
    EXPECT_FALSE(zaciatky.wait(300));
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

    h->show_counts(u"1 234 567 - prerušené, z toho hudobné: 1 234 567"_s);
    EXPECT_EQ(h->lblpočet->pos(), QPoint(4, 59));
    EXPECT_LE(h->lblpočet->geometry().right(), h->width() - 4);
    EXPECT_EQ(h->Lview->geometry(), QRect(4, 75, 313, 282));
    h->show_counts(u"  12, z toho hudobné:   3"_s);
    EXPECT_EQ(h->lblpočet->pos(), QPoint(92, 45));
    EXPECT_EQ(h->Lview->geometry(), QRect(4, 61, 313, 296));
}

// Many folders of a few files, so that each phase runs long enough to be stopped.
class StoppedScanTest : public SearchTest {
protected:
    void SetUp() override {
        SearchTest::SetUp();
        spusti({"Velky/", "Maly/x.mp3"});
        const QString velky = disky->host(QStringLiteral("E:\\Velky"));
        for (int i = 0; i < 3000; ++i) {
            const QString f = velky + QStringLiteral("/f%1").arg(i);
            ASSERT_TRUE(QDir().mkpath(f));
            for (const char* n : {"/a.mp3", "/b.wav", "/c.txt"}) {
                QFile s(f + QString::fromUtf8(n));
                ASSERT_TRUE(s.open(QIODevice::WriteOnly));
            }
        }
    }
    static void stop() { QTest::mouseClick(hladanie()->Istop, Qt::LeftButton, {}, QPoint(5, 5)); }
    static int number(const QString& t) { return QString(t).remove(u' ').toInt(); }
};

TEST_F(StoppedScanTest, StopDuringTheWalkListsWhatWasFoundAndMarksTheCount) {
    poziadaj(QStringLiteral("E:\\Velky\\"));
    QSignalSpy koniec(hladanie(), &frmhladanie::scanEnded);
    ASSERT_TRUE(pockaj_na_text_fazy(QStringLiteral("Prebieha prehľadávanie adresára")));
    stop();
    ASSERT_TRUE(koniec.wait(5000));
    const QStringList casti = pocet().split(QStringLiteral(" - prerušené, z toho hudobné: "));
    ASSERT_EQ(casti.size(), 2) << pocet().toStdString();
    EXPECT_LT(number(casti[0]), 9000);
    EXPECT_EQ(hladanie()->polozky->rowCount(), number(casti[1]));
    EXPECT_EQ(hladanie()->Istop->kluc(), QStringLiteral("Istop1"));
}

TEST_F(StoppedScanTest, StopDuringTheListingKeepsWhatIsListedSortedAndUnmarked) {
    poziadaj(QStringLiteral("E:\\Velky\\"));
    QSignalSpy koniec(hladanie(), &frmhladanie::scanEnded);
    ASSERT_TRUE(pockaj_na_text_fazy(QStringLiteral("Prebieha výpis súborov")));
    while (hladanie()->polozky->rowCount() == 0)
        QApplication::processEvents();
    stop();
    ASSERT_TRUE(koniec.wait(5000));
    EXPECT_EQ(pocet(), QStringLiteral(" 9 000, z toho hudobné:  6 000"));
    const int n = hladanie()->polozky->rowCount();
    EXPECT_GT(n, 0);
    EXPECT_LT(n, 6000);
    QStringList t = texty();
    QStringList sorted = t;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(t, sorted);
    EXPECT_TRUE(hladanie()->posuvnik->shown());
}

TEST_F(StoppedScanTest, StopDuringTheFilterListsTheMatchesSoFarUnmarked) {
    poziadaj(QStringLiteral("E:\\Velky\\"));
    QSignalSpy koniec(hladanie(), &frmhladanie::scanEnded);
    ASSERT_TRUE(pockaj_na_text_fazy(QStringLiteral("Prebieha spracovanie súborov")));
    stop();
    ASSERT_TRUE(koniec.wait(5000));
    const QStringList casti = pocet().split(QStringLiteral(", z toho hudobné: "));
    ASSERT_EQ(casti.size(), 2) << pocet().toStdString();
    EXPECT_EQ(number(casti[0]), 9000);
    EXPECT_EQ(hladanie()->polozky->rowCount(), number(casti[1]));
}

TEST_F(StoppedScanTest, ClosingDuringAScanStopsItBeforeTheWindowGoesAway) {
    poziadaj(QStringLiteral("E:\\Velky\\"));
    QPointer<frmhladanie> h = hladanie();
    ASSERT_TRUE(pockaj_na_text_fazy(QStringLiteral("Prebieha prehľadávanie adresára")));
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(h->close());
    QTRY_VERIFY(h.isNull());
    EXPECT_LT(t.elapsed(), 2000);
    EXPECT_EQ(hladanie(), nullptr);
    // The next request loads the window anew and scans.
    hladaj(QStringLiteral("E:\\Maly\\"));
    EXPECT_EQ(texty(), QStringList{QStringLiteral("x.mp3")});
}

TEST_F(StoppedScanTest, ASecondRequestDuringAScanStopsItAndRunsAfterIt) {
    poziadaj(QStringLiteral("E:\\Velky\\"));
    frmhladanie* h = hladanie();
    QSignalSpy koniec(h, &frmhladanie::scanEnded);
    ASSERT_TRUE(pockaj_na_text_fazy(QStringLiteral("Prebieha prehľadávanie adresára")));
    poziadaj(QStringLiteral("E:\\Maly\\"));
    ASSERT_TRUE(koniec.wait(5000));
    EXPECT_TRUE(pocet().contains(QStringLiteral(" - prerušené"))) << pocet().toStdString();
    if (koniec.size() < 2) {
        ASSERT_TRUE(koniec.wait(5000));
    }
    EXPECT_EQ(koniec.size(), 2);
    EXPECT_EQ(h->lbladresar->text(), QStringLiteral("E:\\Maly\\"));
    EXPECT_EQ(pocet(), QStringLiteral("  1, z toho hudobné:   1"));
    EXPECT_EQ(texty(), QStringList{QStringLiteral("x.mp3")});
}

} // namespace
