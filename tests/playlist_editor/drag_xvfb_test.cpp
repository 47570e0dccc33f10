// End to end under a virtual X server (run by drag_xvfb.sh): real drags with the mouse, made by xdotool,
// of a file out of the explorer's file list and of an item out of one editor's list into another editor's
// list. The offscreen platform cannot run a drag, so the other tests drop with QDropEvent; these check the
// whole way through the window system.
#include "core/media.h"
#include "explorer/frmprieskumnik.h"
#include "explorer/nodes.h"
#include "explorer/parts.h"
#include "files/explorer_files.h"
#include "playlist_editor/editor_item.h"
#include "playlist_editor/frmplejlist.h"
#include "support/tempdrives.h"
#include "ui/drag_context.h"
#include "ui/hidden_field.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using di3::playlist_editor::frmplejlist;

namespace {

QString xy(QPoint p) {
    return QString::number(p.x()) + u' ' + QString::number(p.y());
}

// Drags from `od` to `na` with the left button held, in small steps, as a hand would; returns xdotool.
std::unique_ptr<QProcess> tahaj(QPoint od, QPoint na) {
    QStringList prikazy{u"mousemove"_s, xy(od), u"mousedown"_s, u"1"_s};
    for (int i = 1; i <= 10; ++i)
        prikazy << u"sleep"_s << u"0.05"_s << u"mousemove"_s << xy(od + (na - od) * i / 10);
    prikazy << u"sleep"_s << u"0.3"_s << u"mouseup"_s << u"1"_s;
    auto xdotool = std::make_unique<QProcess>();
    xdotool->start(u"xdotool"_s, prikazy.join(u' ').split(u' '));
    return xdotool;
}

void dokonci(QProcess& xdotool) {
    if (xdotool.state() != QProcess::NotRunning)
        xdotool.waitForFinished(5000);
    EXPECT_EQ(xdotool.exitCode(), 0);
}

TEST(EditorDragXvfb, AFileDraggedFromTheExplorersListLandsInTheEditor) {
    ASSERT_EQ(QGuiApplication::platformName(), u"xcb"_s) << "run through drag_xvfb.sh";
    di3::core::inicializacia();
    TempDrives t({"E:a.mp3", "E:b.mp3"}, "E");
    di3::explorer::clear_explorer_parts();
    di3::explorer::register_explorer_part(&di3::files::ExplorerFiles::attach);
    di3::explorer::frmPrieskumnik prieskumnik(t.settings(), t.fs());
    prieskumnik.Form_Load();
    frmplejlist ciel(nullptr, t.settings(), t.fs());
    ciel.txtodkaz->setText(u"nový playlist"_s);
    prieskumnik.move(20, 20);
    ciel.move(500, 20);
    ciel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&prieskumnik));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ciel));
    QTest::qWait(300);

    QTreeWidget* z = prieskumnik.Tview;
    QTreeWidgetItem* b = nullptr;
    for (int i = 0; i < z->topLevelItemCount(); ++i)
        if (di3::explorer::kluc_uzla(z->topLevelItem(i)) == u"b.mp3"_s)
            b = z->topLevelItem(i);
    ASSERT_NE(b, nullptr);
    const auto xdotool = tahaj(z->viewport()->mapToGlobal(z->visualItemRect(b).center()),
                               ciel.Lview->viewport()->mapToGlobal(QPoint(60, 60)));

    QTRY_COMPARE_WITH_TIMEOUT(ciel.Lview->topLevelItemCount(), 1, 15000);
    EXPECT_EQ(di3::playlist_editor::kluc_polozky(ciel.Lview->topLevelItem(0)), u"položka:1súbor=E:\\b.mp3"_s);
    EXPECT_TRUE(ciel.zmena);
    EXPECT_EQ(di3::ui::tahane_z_okna, QString());
    EXPECT_EQ(di3::ui::tahane_z_prvku, QString());
    dokonci(*xdotool);
    ciel.zmena = false;
    di3::explorer::clear_explorer_parts();
}

TEST(EditorDragXvfb, AnItemDraggedWithTheMouseLandsInTheOtherEditor) {
    ASSERT_EQ(QGuiApplication::platformName(), u"xcb"_s) << "run through drag_xvfb.sh";
    di3::core::inicializacia();
    TempDrives t({"E:a.mp3", "E:b.mp3", "E:l.m3u=a.mp3\r\nb.mp3\r\n"}, "E");
    frmplejlist zdroj(nullptr, t.settings(), t.fs());
    frmplejlist ciel(nullptr, t.settings(), t.fs());
    zdroj.txtodkaz->setText(u"E:\\l.m3u"_s);
    ciel.txtodkaz->setText(u"nový playlist"_s);
    zdroj.move(20, 20);
    ciel.move(340, 20);
    zdroj.show();
    ciel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&zdroj));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ciel));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !zdroj.busy(); })) << "the playlist did not load";
    QTest::qWait(300);

    QTreeWidget* z = zdroj.Lview;
    const QPoint od = z->viewport()->mapToGlobal(z->visualItemRect(z->topLevelItem(1)).center());
    const QPoint na = ciel.Lview->viewport()->mapToGlobal(QPoint(60, 60));
    const auto xdotool = tahaj(od, na);

    QTRY_COMPARE_WITH_TIMEOUT(ciel.Lview->topLevelItemCount(), 1, 15000);
    EXPECT_EQ(di3::playlist_editor::kluc_polozky(ciel.Lview->topLevelItem(0)), u"položka:1súbor=E:\\b.mp3"_s);
    EXPECT_TRUE(ciel.zmena);
    EXPECT_EQ(zdroj.Lview->topLevelItemCount(), 2);
    EXPECT_FALSE(zdroj.zmena);
    EXPECT_EQ(di3::ui::tahane_z_okna, QString());
    dokonci(*xdotool);
    ciel.zmena = false;
}

} // namespace
