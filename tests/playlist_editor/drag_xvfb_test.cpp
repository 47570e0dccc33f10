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
#include "support/file_list_wait.h"
#include "support/modal.h"
#include "support/tempdrives.h"
#include "ui/drag_context.h"
#include "ui/hidden_field.h"
#include "ui/message_box_values.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <ostream>

using namespace Qt::StringLiterals;
using di3::playlist_editor::frmplejlist;

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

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

// Drags along `cesta` with the left button held: pressed at its first point, then moved to each next point
// in steps of at most 3 pixels, released at the last; returns xdotool.
std::unique_ptr<QProcess> tahaj_po(const QList<QPoint>& cesta) {
    QStringList prikazy{u"mousemove"_s, xy(cesta.first()), u"sleep"_s, u"0.2"_s, u"mousedown"_s, u"1"_s};
    for (qsizetype k = 1; k < cesta.size(); ++k) {
        const QPoint od = cesta[k - 1];
        const QPoint na = cesta[k];
        const int krokov = std::max(1, ((na - od).manhattanLength() + 2) / 3);
        for (int i = 1; i <= krokov; ++i)
            prikazy << u"sleep"_s << u"0.02"_s << u"mousemove"_s << xy(od + (na - od) * i / krokov);
    }
    prikazy << u"sleep"_s << u"0.3"_s << u"mouseup"_s << u"1"_s;
    auto xdotool = std::make_unique<QProcess>();
    xdotool->start(u"xdotool"_s, prikazy.join(u' ').split(u' '));
    return xdotool;
}

QTreeWidgetItem* s_klucom(QTreeWidget* t, const QString& kluc) {
    for (QTreeWidgetItemIterator it(t); *it; ++it)
        if (di3::explorer::nodeKey(*it) == kluc)
            return *it;
    return nullptr;
}

void dokonci(QProcess& xdotool) {
    if (xdotool.state() != QProcess::NotRunning)
        xdotool.waitForFinished(5000);
    EXPECT_EQ(xdotool.exitCode(), 0);
}

TEST(EditorDragXvfb, AFileDraggedFromTheExplorersListLandsInTheEditor) {
    ASSERT_EQ(QGuiApplication::platformName(), u"xcb"_s) << "run through drag_xvfb.sh";
    di3::core::inicializacia();
    TempDrives t({"E:a.mp3", "E:B Side.mp3"}, "E");
    di3::explorer::clearExplorerParts();
    di3::explorer::registerExplorerPart(&di3::files::ExplorerFiles::attach);
    di3::explorer::frmPrieskumnik prieskumnik(t.settings(), t.fs());
    prieskumnik.Form_Load();
    waitForFileList(prieskumnik);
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
        if (di3::explorer::nodeKey(z->topLevelItem(i)) == u"b side.mp3"_s)
            b = z->topLevelItem(i);
    ASSERT_NE(b, nullptr);
    const auto xdotool = tahaj(z->viewport()->mapToGlobal(z->visualItemRect(b).center()),
                               ciel.Lview->viewport()->mapToGlobal(QPoint(60, 60)));

    // The list's key is lower-cased; the drag carries the name as it is on disk.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ciel.Lview->topLevelItemCount() == 1; }, 15000));
    EXPECT_EQ(di3::playlist_editor::listItemKey(ciel.Lview->topLevelItem(0)), u"položka:1súbor=E:\\B Side.mp3"_s);
    EXPECT_TRUE(ciel.zmena);
    EXPECT_EQ(di3::ui::tahane_z_okna, QString());
    EXPECT_EQ(di3::ui::tahane_z_prvku, QString());
    dokonci(*xdotool);
    ciel.zmena = false;
    di3::explorer::clearExplorerParts();
}

// Pressed near the top edge of a row and moved up over the row above before the drag starts: the file
// dragged is the one pressed, and it stays selected.
TEST(EditorDragXvfb, TheFileDraggedFromTheListIsTheOnePressed) {
    ASSERT_EQ(QGuiApplication::platformName(), u"xcb"_s) << "run through drag_xvfb.sh";
    di3::core::inicializacia();
    TempDrives t({"E:01 intro.mp3=1", "E:02 highway.mp3=2", "E:Rock/"}, "E");
    di3::explorer::clearExplorerParts();
    di3::explorer::registerExplorerPart(&di3::files::ExplorerFiles::attach);
    di3::explorer::frmPrieskumnik prieskumnik(t.settings(), t.fs());
    prieskumnik.Form_Load();
    prieskumnik.move(20, 20);
    expandFolder(prieskumnik.strom->topLevelItem(0));
    waitForFileList(prieskumnik);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&prieskumnik));
    QTest::qWait(300);

    QTreeWidget* z = prieskumnik.Tview;
    QTreeWidgetItem* druhy = s_klucom(z, u"02 highway.mp3"_s);
    ASSERT_NE(druhy, nullptr);
    ASSERT_EQ(z->indexOfTopLevelItem(druhy), 1);
    QTreeWidgetItem* rock = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (rock = s_klucom(prieskumnik.strom, u"E:\\Rock\\"_s)); }, 5000));
    const QRect riadok = z->visualItemRect(druhy);
    const QPoint stlacene = z->viewport()->mapToGlobal(QPoint(riadok.center().x(), riadok.top() + 2));
    const QPoint ciel = prieskumnik.strom->viewport()->mapToGlobal(prieskumnik.strom->visualItemRect(rock).center());

    QString otazka;
    ModalnaOdpoved ano([&](QWidget* w) {
        otazka = di3::ui::box_otazka;
        klikni(w, u"Itlačítko1"_s);
    });
    const auto xdotool = tahaj_po({stlacene, stlacene - QPoint(0, 16), ciel});

    ASSERT_TRUE(QTest::qWaitFor([&] { return ano.odpovedane(); }, 15000));
    EXPECT_EQ(otazka, u"Chceš prekopírovať súbor 'E:\\02 highway.mp3' do adresára E:\\Rock\\ ?"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.read(u"E:\\Rock\\02 highway.mp3"_s) == QByteArray("2"); }, 5000));
    EXPECT_FALSE(t.exists(u"E:\\Rock\\01 intro.mp3"_s));
    dokonci(*xdotool);
    di3::explorer::clearExplorerParts();
}

// Item 1 of a, b, c, d pressed in its middle and moved straight down onto item 3: b, c, a, d.
TEST(EditorDragXvfb, AnItemMovedStraightDownLandsOnTheRowReleasedOver) {
    ASSERT_EQ(QGuiApplication::platformName(), u"xcb"_s) << "run through drag_xvfb.sh";
    di3::core::inicializacia();
    TempDrives t({"E:a.mp3", "E:b.mp3", "E:c.mp3", "E:d.mp3", "E:l.m3u=a.mp3\r\nb.mp3\r\nc.mp3\r\nd.mp3\r\n"}, "E");
    frmplejlist editor(nullptr, t.settings(), t.fs());
    editor.txtodkaz->setText(u"E:\\l.m3u"_s);
    editor.move(20, 20);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    QTest::qWait(300);

    QTreeWidget* z = editor.Lview;
    const QPoint od = z->viewport()->mapToGlobal(z->visualItemRect(z->topLevelItem(0)).center());
    const QPoint na = z->viewport()->mapToGlobal(z->visualItemRect(z->topLevelItem(2)).center());
    const auto xdotool = tahaj_po({od, na});

    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.zmena; }, 15000));
    QStringList poradie;
    for (int i = 0; i < z->topLevelItemCount(); ++i)
        poradie << z->topLevelItem(i)->text(0);
    EXPECT_EQ(poradie, (QStringList{u"b.mp3"_s, u"c.mp3"_s, u"a.mp3"_s, u"d.mp3"_s}));
    EXPECT_EQ(z->currentItem(), z->topLevelItem(2));
    dokonci(*xdotool);
    editor.zmena = false;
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

    ASSERT_TRUE(QTest::qWaitFor([&] { return ciel.Lview->topLevelItemCount() == 1; }, 15000));
    EXPECT_EQ(di3::playlist_editor::listItemKey(ciel.Lview->topLevelItem(0)), u"položka:1súbor=E:\\b.mp3"_s);
    EXPECT_TRUE(ciel.zmena);
    EXPECT_EQ(zdroj.Lview->topLevelItemCount(), 2);
    EXPECT_FALSE(zdroj.zmena);
    EXPECT_EQ(di3::ui::tahane_z_okna, QString());
    dokonci(*xdotool);
    ciel.zmena = false;
}

} // namespace
