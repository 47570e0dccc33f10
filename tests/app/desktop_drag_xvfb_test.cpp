// End to end under a virtual X server (run by desktop_drag_xvfb.sh): real drags with the mouse, made by
// xdotool, between the program's windows and another X client that plays the file manager
// (file_manager_peer): a file dragged out of the file list arrives there as its file URI beside the drive
// path, and a file manager's file URI dropped onto the tree or the editor is taken as its drive path.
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
#include "ui/hidden_field.h"
#include "ui/message_box_values.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>

#include <ostream>

using namespace Qt::StringLiterals;
using di3::playlist_editor::frmplejlist;

// Makes gtest print a QString as readable text in its failure messages. gtest finds it by
// argument-dependent lookup, so it has to stay in QString's own namespace, the global one, and not
// move into the unnamed namespace below.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

// The upper limit of a single wait. The waits end as soon as their condition holds, so a large
// value costs time only when a test fails.
constexpr int waitMs = 15000;

// Both numbers in one string, parted by a space; drag() splits them into two arguments again.
QString xy(QPoint p) {
    return QString::number(p.x()) + u' ' + QString::number(p.y());
}

// Drags from `od` to `na` with the left button held, in small steps, as a hand would; returns xdotool.
std::unique_ptr<QProcess> drag(QPoint od, QPoint na) {
    QStringList steps{u"mousemove"_s, xy(od), u"sleep"_s, u"0.2"_s, u"mousedown"_s, u"1"_s};
    // Step i goes i/20 of the way, so the last one lands exactly on `na`: for a distance of (-200,
    // 40) the first step moves by (-10, 2). The steps in between give the windows the motion
    // events that start a drag and carry it over the target.
    for (int i = 1; i <= 20; ++i)
        steps << u"sleep"_s << u"0.03"_s << u"mousemove"_s << xy(od + (na - od) * i / 20);
    steps << u"sleep"_s << u"0.3"_s << u"mouseup"_s << u"1"_s;
    auto xdotool = std::make_unique<QProcess>();
    // Does not wait for xdotool: this process has to go on handling events, since its own windows
    // take part in the drag. The caller keeps the returned process alive until the drag is over.
    xdotool->start(u"xdotool"_s, steps.join(u' ').split(u' '));
    return xdotool;
}

// The file manager: its window at `where`, on the screen once it says so.
std::unique_ptr<QProcess> fileManager(const QStringList& args) {
    auto peer = std::make_unique<QProcess>();
    // Keeps the peer's error output apart from the lines read from it, and available for the
    // failure messages.
    peer->setProcessChannelMode(QProcess::SeparateChannels);
    peer->start(qEnvironmentVariable("DI3_FILE_MANAGER_PEER"), args);
    EXPECT_TRUE(peer->waitForStarted(waitMs));
    // Also stops when the peer has ended, so a failed start is reported at once and not after the
    // full wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return peer->canReadLine() || peer->state() == QProcess::NotRunning; }, waitMs));
    EXPECT_EQ(peer->readLine(), "ready\n");
    return peer;
}

// Looks through the whole tree, collapsed branches included, and returns null when no node has the
// key. The match is exact, so a file's key must be spelled as the list stores it, in lower case:
// "01 intro #1.mp3".
QTreeWidgetItem* withKey(QTreeWidget* t, const QString& key) {
    for (QTreeWidgetItemIterator it(t); *it; ++it)
        if (di3::explorer::nodeKey(*it) == key)
            return *it;
    return nullptr;
}

// Waits for the end of a program that ends by itself.
void finish(QProcess& p) {
    // Waits with the event loop running, so this process can still answer X events while the other
    // one ends. Not for a peer in source mode, which runs until terminate() and need not exit
    // normally then.
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, waitMs));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
}

class DesktopDrag : public ::testing::Test {
protected:
    void SetUp() override {
        // xdotool moves the X server's pointer, which windows on another Qt platform would not
        // see. A fatal failure here keeps gtest from running the test's body.
        ASSERT_EQ(QGuiApplication::platformName(), u"xcb"_s) << "run through desktop_drag_xvfb.sh";
        di3::core::inicializacia();
        // The list of parts is shared by the whole process: it is emptied of what another test may
        // have left, then filled before explorer() makes the window.
        di3::explorer::clearExplorerParts();
        di3::explorer::registerExplorerPart(&di3::files::ExplorerFiles::attach);
    }
    void TearDown() override { di3::explorer::clearExplorerParts(); }

    // The explorer at 20,20, shown and listed.
    std::unique_ptr<di3::explorer::frmPrieskumnik> explorer(TempDrives& t) {
        // Declare `t` before the window in a test, so that the window is destroyed first, while
        // its drives still exist.
        auto e = std::make_unique<di3::explorer::frmPrieskumnik>(t.settings(), t.fs());
        e->Form_Load();
        e->move(20, 20);
        // A folder under a collapsed drive has no rectangle on the screen, and the drop test needs
        // the place of Rock.
        e->strom->topLevelItem(0)->setExpanded(true);
        waitForFileList(*e);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(e.get()));
        return e;
    }
};

TEST_F(DesktopDrag, AFileDraggedOutOfTheListReachesTheFileManagerAsItsUriBesideTheDrivePath) {
    // The space and the "#" have to be escaped in a URI, as %20 and %23, but stay as they are in
    // the drive path, so the two forms cannot be mistaken for each other.
    TempDrives t({"E:01 Intro #1.mp3=1"}, "E");
    const auto okno = explorer(t);
    const QString out = t.root() + u"/dropped.txt"_s;
    // The peer's window is 200 by 150 at 520,40, so the point 620,110 used in the drags lies
    // inside it.
    auto peer = fileManager({u"target"_s, u"520"_s, u"40"_s, out});

    QTreeWidget* z = okno->Tview;
    QTreeWidgetItem* intro = withKey(z, u"01 intro #1.mp3"_s);
    ASSERT_NE(intro, nullptr);
    const auto xdotool = drag(z->viewport()->mapToGlobal(z->visualItemRect(intro).center()), QPoint(620, 110));
    // The target quits after its drop, so its end also means that the report has been written.
    // Without a drop it runs on and this wait fails.
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer->state() == QProcess::NotRunning; }, waitMs));
    EXPECT_EQ(peer->exitCode(), 0);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "the file manager got no drop";
    const QList<QByteArray> lines = f.readAll().split('\n');
    // The report has the formats, the text and the URI on a line each; the checks below index the
    // first three.
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[0].contains("text/plain")) << lines[0].constData();
    EXPECT_TRUE(lines[0].contains("text/uri-list")) << lines[0].constData();
    EXPECT_EQ(lines[1], "text: E:\\01 Intro #1.mp3");
    EXPECT_EQ(lines[2], "uri: " + QUrl::fromLocalFile(t.host(u"E:\\01 Intro #1.mp3"_s)).toEncoded());
    finish(*xdotool);
}

TEST_F(DesktopDrag, AFileManagersFileDroppedOnATreeFolderIsCopiedThereAfterTheQuestion) {
    TempDrives t({"E:Rock/", "C:other/Žltý kôň.mp3=horse"}, "EC");
    const auto okno = explorer(t);
    QTreeWidgetItem* rock = withKey(okno->strom, u"E:\\Rock\\"_s);
    ASSERT_NE(rock, nullptr);
    auto peer = fileManager({u"source"_s, u"520"_s, u"40"_s,
                             QString::fromUtf8(QUrl::fromLocalFile(t.host(u"C:\\other\\Žltý kôň.mp3"_s)).toEncoded())});

    QString question;
    // Set up before the drag starts, because the question appears while the drop is being handled.
    // The text is saved before the click closes the box.
    ModalnaOdpoved yes([&](QWidget* w) {
        question = di3::ui::box_otazka;
        klikni(w, u"Itlačítko1"_s);
    });
    const auto xdotool =
        drag(QPoint(620, 110), okno->strom->viewport()->mapToGlobal(okno->strom->visualItemRect(rock).center()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return yes.odpovedane(); }, waitMs)) << peer->readAllStandardError().constData();
    EXPECT_EQ(question, u"Chceš prekopírovať súbor 'C:\\other\\Žltý kôň.mp3' do adresára E:\\Rock\\ ?"_s);
    // The answer only starts the copying, so the content is waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return t.read(u"E:\\Rock\\Žltý kôň.mp3"_s) == "horse"; }, waitMs));
    // The source prints this line once its drag has returned, so it is ended only after that.
    EXPECT_TRUE(QTest::qWaitFor([&] { return peer->canReadLine(); }, waitMs));
    EXPECT_EQ(peer->readLine(), "dropped 1\n"); // Qt::CopyAction
    peer->terminate();
    finish(*xdotool);
}

TEST_F(DesktopDrag, AFileManagersFilesDroppedOnTheEditorAreAddedOneByOne) {
    TempDrives t({"E:a.mp3", "E:b.wav"}, "E");
    frmplejlist editor(nullptr, t.settings(), t.fs());
    editor.txtodkaz->setText(u"nový playlist"_s);
    editor.move(20, 20);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    // b.wav comes before a.mp3 on purpose: the numbered keys checked below then show that the
    // order of the URIs is kept and not sorted by name.
    auto peer = fileManager({u"source"_s, u"520"_s, u"40"_s,
                             QString::fromUtf8(QUrl::fromLocalFile(t.host(u"E:\\b.wav"_s)).toEncoded()),
                             QString::fromUtf8(QUrl::fromLocalFile(t.host(u"E:\\a.mp3"_s)).toEncoded())});
    const auto xdotool = drag(QPoint(620, 110), editor.Lview->viewport()->mapToGlobal(QPoint(60, 60)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.Lview->topLevelItemCount() == 2; }, waitMs))
        << peer->readAllStandardError().constData();
    EXPECT_EQ(di3::playlist_editor::listItemKey(editor.Lview->topLevelItem(0)), u"položka:1súbor=E:\\b.wav"_s);
    EXPECT_EQ(di3::playlist_editor::listItemKey(editor.Lview->topLevelItem(1)), u"položka:2súbor=E:\\a.mp3"_s);
    peer->terminate();
    finish(*xdotool);
    // The drop has changed the playlist; with the flag cleared the editor goes without a question
    // about the two entries.
    editor.zmena = false;
}

} // namespace
