// The search window's result list: the item click with its status line and thumb, the result menu and the
// windows it opens, sorting kept for the next scan, and the drag of a result.
#include "search_fixture.h"

#include "ui/drag_context.h"
#include "ui/hidden_field.h"
#include "ui/image_control.h"
#include "ui/list_scroll_bar.h"

#include <QDialog>
#include <QMenu>
#include <QMimeData>

namespace {

using di3::search::frmhladanie;

// The centre of the row in viewport coordinates, the ones the QTest mouse calls take. visualRect
// follows the scroll position, so the point is good only until the list scrolls again.
QPoint stred(const frmhladanie* h, int riadok) {
    return h->Lview->visualRect(h->results->index(riadok)).center();
}

void klikni_riadok(frmhladanie* h, int riadok, Qt::MouseButton tlacidlo = Qt::LeftButton) {
    // Scroll first: a row out of view has its rectangle outside the viewport, and the click would
    // miss it. stred runs after this, on the new position.
    h->Lview->scrollTo(h->results->index(riadok));
    QTest::mouseClick(h->Lview->viewport(), tlacidlo, {}, stred(h, riadok));
}

// Finds a row by its whole shown text, case included; with equal texts the first one wins. The
// tests pass the row on without checking for -1, so they name files that they created and scanned.
int riadok_s_textom(const frmhladanie* h, const QString& text) {
    for (int i = 0; i < h->results->rowCount(); ++i)
        if (h->results->item(i).text == text)
            return i;
    return -1;
}

// The long path has 104 characters ("E:\Hudba\" 9, the folder 60, a backslash, the file name 34),
// the short one 14.
TEST_F(SearchTest, ALongPathMakesTheWindowOneLineTallerAndAShortOneBringsItBack) {
    const std::string dlhy = "Hudba/" + std::string(60, 'x') + "/" + std::string(30, 'y') + ".mp3";
    spusti({"Hudba/a.mp3", std::string_view(dlhy)});
    hladaj(QStringLiteral("E:\\Hudba\\"));
    frmhladanie* h = hladanie();
    const int kratka = h->height();
    // Ties the one-line height to the status label: its lower edge plus 3 pixels. The checks below
    // measure the growth and the return against this height.
    EXPECT_EQ(kratka, h->statusLine.lblbar->y() + h->statusLine.lblbar->height() + 3);
    klikni_riadok(h, riadok_s_textom(h, QString(30, u'y') + u".mp3"));
    EXPECT_EQ(h->statusLine.lblbar->text(),
              QStringLiteral("E:\\Hudba\\") + QString(60, u'x') + u'\\' + QString(30, u'y') + u".mp3");
    // The height of lblpokus stands for one more line of text, so the check does not depend on the
    // font.
    EXPECT_EQ(h->height(), kratka + h->statusLine.lblpokus->height());
    klikni_riadok(h, riadok_s_textom(h, QStringLiteral("a.mp3")));
    EXPECT_EQ(h->statusLine.lblbar->text(), QStringLiteral("E:\\Hudba\\a.mp3"));
    EXPECT_EQ(h->height(), kratka);
}

TEST_F(SearchTest, TheMenuOffersPlaylistEditingForPlaylistsOnly) {
    spusti({"Hudba/a.mp3", "Hudba/b.m3u", "Hudba/c.pls", "Hudba/d.asx"});
    hladaj(QStringLiteral("E:\\Hudba\\"));
    frmhladanie* h = hladanie();
    const struct {
        const char* text;
        bool editable;
    } pripady[] = {{"a.mp3", false}, {"b.m3u", true}, {"c.pls", true}, {"d.asx", true}};
    for (const auto& p : pripady) {
        // The right click has to choose the row as well as open the menu: the status line below
        // must already show this result's path.
        klikni_riadok(h, riadok_s_textom(h, QString::fromUtf8(p.text)), Qt::RightButton);
        EXPECT_TRUE(h->menu1->isVisible()) << p.text;
        EXPECT_EQ(h->upravit_playlist->isEnabled(), p.editable) << p.text;
        EXPECT_EQ(h->statusLine.lblbar->text(), u"E:\\Hudba\\" + QString::fromUtf8(p.text));
        // Closed here so that the next pass's isVisible check speaks for its own click.
        h->menu1->close();
    }
}

TEST_F(SearchTest, ADoubleClickPlaysTheResultInTheExplorer) {
    spusti({"Hudba/a.mp3", "Ine/b.mp3"});
    hladaj(QStringLiteral("E:\\Hudba\\"));
    // The explorer lists another folder than the one searched. If playing a result moved the
    // explorer to E:\Hudba\, the comparison with zoznam at the end would fail.
    otvor(QStringLiteral("E:\\Ine\\"));
    const QStringList zoznam = horne_texty(Tview());
    // The spy records signals from its creation on, so it has to exist before the double click.
    QSignalSpy hraj(okno.get(), &di3::explorer::frmPrieskumnik::prehrajSubor);
    frmhladanie* h = hladanie();
    QTest::mouseDClick(h->Lview->viewport(), Qt::LeftButton, {}, stred(h, 0));
    ASSERT_EQ(hraj.size(), 1);
    EXPECT_EQ(hraj.first().first().toString(), QStringLiteral("E:\\Hudba\\a.mp3"));
    EXPECT_EQ(horne_texty(Tview()), zoznam);
}

TEST_F(SearchTest, InformationAndPlaylistEditingOpenTheirWindowsWithTheResult) {
    spusti({"Hudba/b.m3u=a.mp3\r\n"});
    hladaj(QStringLiteral("E:\\Hudba\\"));
    QStringList prikazy;
    const auto vyrobca = [&](const QString& meno, bool modalne) {
        di3::ui::registerWindowMaker(meno, [&prikazy, meno, modalne](QWidget* vlastnik) -> QWidget* {
            // The modal window belongs to its owner; the other has no parent, so nobody deletes it
            // but the test itself.
            QWidget* w = modalne ? new QDialog(vlastnik) : new QWidget(nullptr, Qt::Window);
            w->setObjectName(meno);
            auto* pole = new di3::ui::HiddenField(QStringLiteral("txtodkaz"), w);
            QObject::connect(pole, &di3::ui::HiddenField::zmena, w,
                             [&prikazy, meno, pole] { prikazy << meno + u'=' + pole->text(); });
            return w;
        });
    };
    vyrobca(QStringLiteral("frminfo"), true);
    vyrobca(QStringLiteral("frmplejlist"), false);
    // Set up before the trigger, so that it is there to close the frminfo dialog when that shows.
    ModalnaOdpoved zavri([](QWidget* w) { w->close(); });
    hladanie()->info_o_subore->trigger();
    EXPECT_TRUE(zavri.odpovedane());
    hladanie()->upravit_playlist->trigger();
    di3::ui::unregisterWindowMaker(QStringLiteral("frminfo"));
    di3::ui::unregisterWindowMaker(QStringLiteral("frmplejlist"));
    delete di3::ui::findWindow(QStringLiteral("frmplejlist"));
    EXPECT_EQ(prikazy, (QStringList{QStringLiteral("frminfo=E:\\Hudba\\b.m3u"),
                                    QStringLiteral("frmplejlist=E:\\Hudba\\b.m3u")}));
}

TEST_F(SearchTest, SortingDescendingIsKeptForTheNextScan) {
    // Letter case aside: "_" (between the capitals and the small letters) comes before A, Z after z.
    spusti({"A/a.mp3", "A/B.mp3", "A/c.mp3", "A/Z.mp3", "A/_.mp3", "A/zz.mp3", "B/x.mp3", "B/Y.mp3"});
    hladaj(QStringLiteral("E:\\A\\"));
    EXPECT_EQ(texty(), QStringLiteral("_.mp3 a.mp3 B.mp3 c.mp3 Z.mp3 zz.mp3").split(u' '));
    hladanie()->zostupne->trigger();
    EXPECT_EQ(texty(), QStringLiteral("zz.mp3 Z.mp3 c.mp3 B.mp3 a.mp3 _.mp3").split(u' '));
    // Sorting also moves the choice to the new first row, and the status line follows it.
    EXPECT_EQ(hladanie()->statusLine.lblbar->text(), QStringLiteral("E:\\A\\zz.mp3"));
    hladaj(QStringLiteral("E:\\B\\"));
    // Two orders are told apart here: Y first is descending with letter case aside. By character
    // code Y (0x59) is below x (0x78), and descending would put x first.
    EXPECT_EQ(texty(), QStringLiteral("Y.mp3 x.mp3").split(u' '));
    hladanie()->vzostupne->trigger();
    EXPECT_EQ(texty(), QStringLiteral("x.mp3 Y.mp3").split(u' '));
    EXPECT_EQ(hladanie()->statusLine.lblbar->text(), QStringLiteral("E:\\B\\x.mp3"));
}

TEST_F(SearchTest, AClickBringsTheThumbToTheListsScrollPosition) {
    spusti({"Hudba/"});
    for (int i = 0; i < 100; ++i)
        disky->file(QStringLiteral("E:\\Hudba\\t%1.mp3").arg(i, 3, 10, QLatin1Char('0')));
    hladaj(QStringLiteral("E:\\Hudba\\"));
    frmhladanie* h = hladanie();
    ASSERT_TRUE(h->scrollBar->shown());
    EXPECT_EQ(h->scrollBar->pocet_poloziek, 100);
    // The key scrolls the list; the click that follows is what the thumb must answer to.
    QTest::keyClick(h->Lview, Qt::Key_End);
    klikni_riadok(h, 95);
    // Iposuv->y() is the thumb's upper edge, so at the end of the list it lies one thumb height
    // above the inner bottom.
    EXPECT_EQ(h->scrollBar->Iposuv->y(), h->scrollBar->innerBottom() - h->scrollBar->Iposuv->height());
    QTest::keyClick(h->Lview, Qt::Key_Home);
    klikni_riadok(h, 3);
    EXPECT_EQ(h->scrollBar->Iposuv->y(), h->scrollBar->innerTop());
}

TEST_F(SearchTest, ADraggedResultCarriesItsPathAndTheContextIsClearedAfter) {
    spusti({"Hudba/a.mp3"});
    hladaj(QStringLiteral("E:\\Hudba\\"));
    frmhladanie* h = hladanie();
    // mimeData hands its result to the caller, hence the unique_ptr.
    std::unique_ptr<QMimeData> data(h->results->mimeData({h->results->index(0)}));
    EXPECT_EQ(data->text(), QStringLiteral("E:\\Hudba\\a.mp3"));

    QStringList pocas;
    // The two context values are noted while the drag is starting, because they are empty again
    // once it is over, as the last two checks require.
    QObject::connect(h->Lview, &di3::search::ResultView::dragStarted, h,
                     [&] { pocas << di3::ui::tahane_z_okna << di3::ui::tahane_z_prvku; });
    const QPoint z = stred(h, 0);
    QTest::mousePress(h->Lview->viewport(), Qt::LeftButton, {}, z);
    // The first move arms the drag, the next one beyond the drag distance starts it.
    pohni(h->Lview->viewport(), z + QPoint(1, 1), Qt::LeftButton);
    pohni(h->Lview->viewport(), z + QPoint(30, 30), Qt::LeftButton);
    QTest::mouseRelease(h->Lview->viewport(), Qt::LeftButton, {}, z + QPoint(30, 30));
    EXPECT_EQ(pocas, (QStringList{QStringLiteral("vrbalinfrmhladanie"), QStringLiteral("Lview")}));
    EXPECT_TRUE(di3::ui::tahane_z_okna.isEmpty());
    EXPECT_TRUE(di3::ui::tahane_z_prvku.isEmpty());
}

} // namespace
