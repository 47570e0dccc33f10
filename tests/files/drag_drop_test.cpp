// Drops onto the file list and the folder tree, built from the toolkit's drag events, and the drag
// context of a drag out of the file list.
#include "files_fixture.h"

#include "ui/drag_context.h"

#include <QApplication>
#include <QFile>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace {

// Builds one drag event on the stack and delivers it with sendEvent, so the target has handled it
// before this returns. A Drop needs a QDropEvent; DragEnter and DragMove both go out as a
// QDragMoveEvent, with `typ` telling them apart. `kde` is in the coordinates of `ciel`, and `data`
// stays the caller's. Whether the target accepted is lost with the event, so a test that has to
// know builds its own.
void posli(QWidget* ciel, QEvent::Type typ, QPoint kde, const QMimeData* data) {
    if (typ == QEvent::Drop) {
        QDropEvent e(kde, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(ciel, &e);
        return;
    }
    QDragMoveEvent e(kde, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier, typ);
    QCoreApplication::sendEvent(ciel, &e);
}

// The caller owns the result; drop() puts it in a unique_ptr.
QMimeData* text(const QString& t) {
    auto* d = new QMimeData;
    d->setText(t);
    return d;
}

// The point is in viewport coordinates, which is why the events go to viewport() and not to the
// widget itself. An item under a collapsed parent has no visible rectangle, so its folder must be
// expanded first.
QPoint stred(QTreeWidget* t, QTreeWidgetItem* u) {
    return t->visualItemRect(u).center();
}

} // namespace

class DropTest : public FilesTest {
protected:
    // Drops `data` as a file manager does (enter, move, drop) and answers each message box that follows
    // with `answer` (1: its first button), keeping what they said; then waits until the copies have ended.
    QStringList dropFromManager(QTreeWidget* t, QPoint kde, QMimeData* data, int answer) {
        // Takes over `data`, so callers pass a bare `new`; it is freed on return, after the last
        // event and the copies.
        const std::unique_ptr<QMimeData> owned(data);
        QStringList said;
        QList<Odpovede::Krok> steps;
        // Six steps are more than the calls here use: the longest brings three boxes. The steps
        // write to `said` by reference, so it is declared before `answers` and outlives them.
        for (int i = 0; i < 6; ++i)
            steps << [&said, answer](QWidget* w) {
                // The texts are read before the click, because the box that follows puts its own
                // into the same variables.
                said << di3::ui::box_nadpis + u": "_s + di3::ui::box_otazka;
                ::klikni(w, u"Itlačítko"_s + QString::number(answer));
            };
        Odpovede answers(steps);
        posli(t->viewport(), QEvent::DragEnter, kde, data);
        posli(t->viewport(), QEvent::DragMove, kde, data);
        posli(t->viewport(), QEvent::Drop, kde, data);
        QCoreApplication::processEvents();
        dokonci_akcie();
        return said;
    }
    // The path must be one that hostPath can map, since its result is dereferenced at once.
    QUrl uri(const QString& drivePath) const { return QUrl::fromLocalFile(*fs->hostPath(drivePath)); }

    // A drag that enters, moves to `kde` and drops there; then the question is answered and the copy ends.
    void drop(QTreeWidget* t, QPoint kde, const QString& co) {
        // No answer is prepared here: a test that expects a box must hold its ModalnaOdpoved
        // before it calls this. The data lives until the copy has ended.
        const std::unique_ptr<QMimeData> data(text(co));
        posli(t->viewport(), QEvent::DragEnter, kde, data.get());
        posli(t->viewport(), QEvent::DragMove, kde, data.get());
        posli(t->viewport(), QEvent::Drop, kde, data.get());
        QCoreApplication::processEvents();
        dokonci_akcie();
    }
};

// Makes the same drop twice, answered with button 2 (NIE) and then with button 1 (ÁNO), so the
// first round shows that a refusal changes neither the disk nor the mark.
TEST_F(DropTest, AFileDroppedOnTheListIsCopiedIntoTheListedFolderAfterTheQuestion) {
    spusti({"Music/a.mp3=AAA", "Rock/r.mp3=R"});
    otvor(u"E:\\Rock\\"_s);
    // Stands for an earlier cut: the refused drop must keep this mark, and the accepted one must
    // leave it empty.
    pole("txtsubor")->setText(u"cut:E:\\Rock\\r.mp3"_s);
    auto nie = odpovedz(2);
    drop(Tview(), QPoint(50, 60), u"E:\\Music\\a.mp3"_s);
    // The answer fills nadpis, otazka and tlacidla when the box opens, so without it the checks
    // below would have nothing to compare.
    ASSERT_TRUE(nie->odpovedane());
    EXPECT_EQ(nadpis, u"Kopírovať súbor"_s);
    EXPECT_EQ(otazka, u"Naozaj chceš prekopírovať súbor 'E:\\Music\\a.mp3' do adresára 'E:\\Rock\\' ?"_s);
    EXPECT_EQ(tlacidla, u"ÁNO;NIE"_s);
    EXPECT_TRUE(mal_vlastnika);
    EXPECT_FALSE(disky->exists(u"E:\\Rock\\a.mp3"_s));
    EXPECT_EQ(znacka(), u"cut:E:\\Rock\\r.mp3"_s);

    auto ano = odpovedz(1);
    drop(Tview(), QPoint(50, 60), u"E:\\Music\\a.mp3"_s);
    ASSERT_TRUE(ano->odpovedane());
    EXPECT_EQ(disky->read(u"E:\\Rock\\a.mp3"_s), "AAA");
    // The source is still there: the drop copies, even though the mark said "cut:" before it.
    EXPECT_EQ(disky->read(u"E:\\Music\\a.mp3"_s), "AAA");
    EXPECT_TRUE(znacka().isEmpty());
    EXPECT_EQ(horne_texty(Tview()), (QStringList{u"a.mp3"_s, u"r.mp3"_s}));
}

TEST_F(DropTest, AFileDroppedBesideOneNamedInOtherLettersReplacesItOnlyAfterTheQuestion) {
    spusti({"Music/a.mp3=AAA", "Rock/A.MP3=other"});
    otvor(u"E:\\Rock\\"_s);
    std::unique_ptr<ModalnaOdpoved> druha;
    // The second answer is prepared inside the first box, before its button is clicked; made up
    // front, it would be waiting for the first box as well. `druha` is declared outside the lambda
    // so that it lives on until the second box.
    auto prva = odpovedz_a_potom(1, [&] { druha = odpovedz(2); });
    drop(Tview(), QPoint(50, 60), u"E:\\Music\\a.mp3"_s);
    // `druha` is null until the first box has opened, so the pointer is tested before it is used.
    ASSERT_TRUE(QTest::qWaitFor([&] { return druha && druha->odpovedane(); }, 10000));
    // odpovedz_a_potom keeps no texts, so this is the question of the second box.
    EXPECT_EQ(otazka, u"Súbor 'E:\\Rock\\A.MP3' už existuje pod názvom, ktorý sa líši len veľkosťou písmen. "
                      u"Chceš ho nahradiť ?"_s);
    EXPECT_EQ(disky->read(u"E:\\Rock\\A.MP3"_s), "other");
    // exists() tells the two spellings apart, so this shows that no second file was put beside
    // A.MP3.
    EXPECT_FALSE(disky->exists(u"E:\\Rock\\a.mp3"_s));
}

TEST_F(DropTest, TextThatNamesNoFileDroppedOnTheListAsksNothing) {
    spusti({"Rock/r.mp3=R"});
    otvor(u"E:\\Rock\\"_s);
    bool okno_sa_otvorilo = false;
    // Armed before the drop, because a modal box runs its own event loop and would hold up a check
    // written after it. The timer fires inside that loop, where activeModalWidget() is not null.
    QTimer::singleShot(0, [&] { okno_sa_otvorilo = QApplication::activeModalWidget() != nullptr; });
    drop(Tview(), QPoint(50, 60), u"just some words"_s);
    QCoreApplication::processEvents();
    EXPECT_FALSE(okno_sa_otvorilo);
}

TEST_F(DropTest, AFileDroppedOnItsOwnFolderFailsWithTheMessageAndStays) {
    spusti({"Rock/r.mp3=R"});
    otvor(u"E:\\Rock\\"_s);
    std::unique_ptr<ModalnaOdpoved> chyba;
    auto ano = std::make_unique<ModalnaOdpoved>([&](QWidget* w) {
        // Prepared before the click, since the click lets the copy go on and the error box can
        // follow from it.
        chyba = odpovedz(1);
        ::klikni(w, u"Itlačítko1"_s);
    });
    drop(Tview(), QPoint(50, 60), u"E:\\Rock\\r.mp3"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chyba && chyba->odpovedane(); }, 5000));
    // `ano` is built by hand and stores no texts, so nadpis and otazka come from the error box.
    EXPECT_EQ(nadpis, u"CHYBA"_s);
    EXPECT_TRUE(otazka.startsWith(u"Došlo k neočakávanej chybe (č. 70)"_s));
    EXPECT_EQ(disky->read(u"E:\\Rock\\r.mp3"_s), "R");
    // A failed drop leaves the "copy:" mark of the dropped file.
    EXPECT_EQ(znacka(), u"copy:E:\\Rock\\r.mp3"_s);
}

// Music is the listed folder and the drop is on the Rock node, so the target has to come from the
// node under the pointer.
TEST_F(DropTest, AFileDroppedOnATreeFolderIsCopiedThereOnlyWhenAnsweredYes) {
    spusti({"Music/a.mp3=AAA", "Rock/a.mp3=old"});
    otvor(u"E:\\Music\\"_s);
    QTreeWidgetItem* rock = uzol(strom(), u"E:\\Rock\\"_s);
    auto nie = odpovedz(2);
    drop(strom(), stred(strom(), rock), u"E:\\Music\\a.mp3"_s);
    ASSERT_TRUE(nie->odpovedane());
    EXPECT_EQ(otazka, u"Chceš prekopírovať súbor 'E:\\Music\\a.mp3' do adresára E:\\Rock\\ ?"_s);
    EXPECT_TRUE(mal_vlastnika);
    EXPECT_EQ(disky->read(u"E:\\Rock\\a.mp3"_s), "old");

    auto ano = odpovedz(1);
    drop(strom(), stred(strom(), rock), u"E:\\Music\\a.mp3"_s);
    ASSERT_TRUE(ano->odpovedane());
    // The file of the same name is replaced after this one question; no second answer is prepared.
    EXPECT_EQ(disky->read(u"E:\\Rock\\a.mp3"_s), "AAA");
    EXPECT_TRUE(znacka().isEmpty());
}

TEST_F(DropTest, PlainTextDroppedOnATreeFolderIsAskedAboutThenFailsToCopy) {
    spusti({"Rock/"});
    // Nothing is listed in this test, so the top node is expanded here to give Rock a rectangle to
    // drop on.
    expandFolder(strom()->topLevelItem(0));
    QTreeWidgetItem* rock = uzol(strom(), u"E:\\Rock\\"_s);
    std::unique_ptr<ModalnaOdpoved> chyba;
    QString otazka_pred;
    auto ano = std::make_unique<ModalnaOdpoved>([&](QWidget* w) {
        // Saved apart, because the answer to the error box overwrites otazka with the error text.
        otazka_pred = di3::ui::box_otazka;
        chyba = odpovedz(1);
        ::klikni(w, u"Itlačítko1"_s);
    });
    drop(strom(), stred(strom(), rock), u"hello"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chyba && chyba->odpovedane(); }, 5000));
    EXPECT_EQ(otazka_pred, u"Chceš prekopírovať súbor 'hello' do adresára E:\\Rock\\ ?"_s);
    EXPECT_EQ(nadpis, u"CHYBA"_s);
    EXPECT_TRUE(otazka.startsWith(u"Došlo k neočakávanej chybe (č. "_s));
    EXPECT_EQ(znacka(), u"copy:hello"_s);
}

TEST_F(DropTest, BetweenTreeNodesThereIsNoDropAndTheHighlightFollowsTheMouse) {
    spusti({"Jazz/", "Rock/"});
    expandFolder(strom()->topLevelItem(0));
    QTreeWidgetItem* jazz = uzol(strom(), u"E:\\Jazz\\"_s);
    QTreeWidgetItem* rock = uzol(strom(), u"E:\\Rock\\"_s);
    const QBrush zvyraznenie = strom()->palette().highlight();
    // Taken before the first drag event, to check later that leaving the node restores exactly
    // this brush.
    const QBrush rock_pozadie = rock->background(0);
    // No such file exists, and the nodes are highlighted all the same: hovering goes by the text,
    // not by the disk.
    const std::unique_ptr<QMimeData> data(text(u"E:\\x.mp3"_s));
    posli(strom()->viewport(), QEvent::DragEnter, stred(strom(), jazz), data.get());
    EXPECT_EQ(jazz->background(0).color().name(), zvyraznenie.color().name());
    posli(strom()->viewport(), QEvent::DragMove, stred(strom(), rock), data.get());
    EXPECT_EQ(rock->background(0), zvyraznenie);
    EXPECT_NE(jazz->background(0), zvyraznenie);

    // Below the last node there is none: no drop, no highlight, no question.
    const QPoint prazdne(20, strom()->viewport()->height() - 5);
    // The point is five pixels above the bottom edge; the rest of the test means something only
    // while the tree is too short to reach it.
    ASSERT_EQ(strom()->itemAt(prazdne), nullptr);
    // Sent without posli, because isAccepted() has to be read from the event afterwards.
    QDragMoveEvent pohyb(prazdne, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(strom()->viewport(), &pohyb);
    EXPECT_FALSE(pohyb.isAccepted());
    EXPECT_EQ(rock->background(0), rock_pozadie);
    bool okno_sa_otvorilo = false;
    QTimer::singleShot(0, [&] { okno_sa_otvorilo = QApplication::activeModalWidget() != nullptr; });
    // Text dropped on a node does bring a question, as with 'hello' above, so its absence here is
    // due to the empty spot.
    posli(strom()->viewport(), QEvent::Drop, prazdne, data.get());
    QCoreApplication::processEvents();
    EXPECT_FALSE(okno_sa_otvorilo);

    // Data without text is refused by both targets, over a node too.
    QMimeData bez_textu;
    bez_textu.setData(u"application/octet-stream"_s, "x");
    for (QTreeWidget* t : {strom(), Tview()}) {
        // The point is the centre of a tree node; for the list it is just some point in its
        // viewport.
        QDragMoveEvent e(stred(strom(), rock), Qt::CopyAction, &bez_textu, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(t->viewport(), &e);
        EXPECT_FALSE(e.isAccepted()) << t->objectName().toStdString();
    }
}

TEST_F(FilesTest, TheDragContextIsEmptyAfterADragAndUntouchedWhenTheFileIsGone) {
    spusti({"Music/a.mp3=AAA", "Music/b.mp3=BBB"});
    otvor(u"E:\\Music\\"_s);
    // Presses on the entry, moves 30 pixels to the right with the button held and releases there.
    // Qt's default distance for starting a drag is 10 pixels, so the move is long enough to count
    // as one.
    const auto tahaj = [&](const QString& kluc) {
        const QPoint kde = stred(Tview(), uzol(Tview(), kluc));
        QTest::mousePress(Tview()->viewport(), Qt::LeftButton, {}, kde);
        pohni(Tview()->viewport(), kde + QPoint(30, 0), Qt::LeftButton);
        QTest::mouseRelease(Tview()->viewport(), Qt::LeftButton, {}, kde + QPoint(30, 0));
    };
    // Filled beforehand, so that finding the three empty afterwards shows that the drag itself
    // cleared them.
    di3::ui::tahane_z_okna = di3::ui::tahane_z_prvku = di3::ui::tahany_kluc = u"x"_s;
    tahaj(u"a.mp3"_s);
    EXPECT_TRUE(di3::ui::tahane_z_okna.isEmpty());
    EXPECT_TRUE(di3::ui::tahane_z_prvku.isEmpty());
    EXPECT_TRUE(di3::ui::tahany_kluc.isEmpty());

    // Removed behind the list's back: the entry is still shown and can be dragged, but its file is
    // gone. The "x" set next must then survive, as no drag gets as far as the context.
    ASSERT_TRUE(QFile::remove(disky->host(u"E:\\Music\\b.mp3"_s)));
    di3::ui::tahane_z_okna = u"x"_s;
    tahaj(u"b.mp3"_s);
    EXPECT_EQ(di3::ui::tahane_z_okna, u"x"_s);
    // The context is global and would carry the "x" into later tests.
    di3::ui::tahane_z_okna.clear();
}

// A file manager's files, as file URIs or host paths, go the way a drive-path drop goes, one by one; one
// outside every drive, or not a file URI, gets the error box.
TEST_F(DropTest, FilesFromAFileManagerAreCopiedOneByOneAfterTheirQuestions) {
    // A path without a drive lands on E:, "C:" puts the file on that drive, and a trailing slash
    // makes an empty folder.
    spusti({"Music/a.mp3=AAA", "Music/b c.mp3=BC", "Rock/", "C:other/d.wav=D"});
    otvor(u"E:\\Rock\\"_s);
    auto* data = new QMimeData;
    // The address that is no file stands in the middle, so that d.wav being copied shows that an
    // error does not stop the files after it.
    data->setUrls({uri(u"E:\\Music\\a.mp3"_s), QUrl(u"https://example.org/x.mp3"_s), uri(u"C:\\other\\d.wav"_s)});
    EXPECT_EQ(dropFromManager(Tview(), QPoint(50, 60), data, 1),
              (QStringList{u"Kopírovať súbor: Naozaj chceš prekopírovať súbor 'E:\\Music\\a.mp3' do adresára 'E:\\Rock\\' ?"_s,
                           u"CHYBA: Súbor 'https://example.org/x.mp3' nie je na žiadnom disku."_s,
                           u"Kopírovať súbor: Naozaj chceš prekopírovať súbor 'C:\\other\\d.wav' do adresára 'E:\\Rock\\' ?"_s}));
    EXPECT_EQ(disky->read(u"E:\\Rock\\a.mp3"_s), "AAA");
    EXPECT_EQ(disky->read(u"E:\\Rock\\d.wav"_s), "D");

    // Host paths as text, onto a folder of the tree; one outside every drive has its message.
    QTreeWidgetItem* music = uzol(strom(), u"E:\\Music\\"_s);
    auto* text = new QMimeData;
    // One path to a line; the newline at the end adds no third entry, as the two expected boxes
    // show.
    text->setText(*fs->hostPath(u"E:\\Rock\\d.wav"_s) + u"\n/nowhere-on-a-drive/e.mp3\n"_s);
    EXPECT_EQ(dropFromManager(strom(), stred(strom(), music), text, 1),
              (QStringList{u"Kopírovať súbor: Chceš prekopírovať súbor 'E:\\Rock\\d.wav' do adresára E:\\Music\\ ?"_s,
                           u"CHYBA: Súbor '/nowhere-on-a-drive/e.mp3' nie je na žiadnom disku."_s}));
    EXPECT_EQ(disky->read(u"E:\\Music\\d.wav"_s), "D");

    // The windows' own drive-path text is what is taken when file URIs come beside it.
    auto* own = new QMimeData;
    // Text and URI name different files, so the question tells which was taken. Button 2 refuses,
    // and nothing is copied.
    own->setText(u"E:\\Music\\b c.mp3"_s);
    own->setUrls({uri(u"E:\\Music\\a.mp3"_s)});
    EXPECT_EQ(dropFromManager(Tview(), QPoint(50, 60), own, 2),
              QStringList{u"Kopírovať súbor: Naozaj chceš prekopírovať súbor 'E:\\Music\\b c.mp3' do adresára 'E:\\Rock\\' ?"_s});

    // Nothing that names a file: no question, as for text naming none.
    auto* gone = new QMimeData;
    // The file was never created; only its URI is built. Button 1 would accept any box, so the
    // empty list means that none opened.
    gone->setUrls({uri(u"E:\\Music\\gone.mp3"_s)});
    EXPECT_EQ(dropFromManager(Tview(), QPoint(50, 60), gone, 1), QStringList());
}
