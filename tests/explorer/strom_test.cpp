/*
 * Checks the folder tree: the nodes shown at start-up, the reading of a folder when it is
 * expanded, and what drive changes, clicks, keys and the menu do to the selection and the file
 * list. An unread folder with subfolders carries one placeholder node, which an expansion replaces
 * with the folders read on a worker. Tests of the finished state let a helper wait for that read,
 * while tests of a read in flight call setExpanded directly and look before the event loop runs.
 * The file list arrives separately, so its contents are checked after waitForFileList. Message
 * boxes need their answer prepared before the step that opens them.
 */
#include "support/explorer_fixture.h"

#include "explorer/rozne_api.h"
#include "support/withoutprivileges.h"
#include "ui/okna.h"
#include "ui/window_makers.h"

#include <QMenu>

using di3::explorer::nodeKey;

namespace {

const QColor biela(255, 255, 255);
const QColor cierna(0, 0, 0);

TEST_F(ExplorerTest, StartShowsDriveEWithItsSubfoldersSortedAndUnreadFoldersMarked) {
    spusti({"Rock/Classics/", "jazz/", "Alpha/Old/", "empty/", "Top.mp3", "C:Windows/"});
    ASSERT_EQ(strom()->topLevelItemCount(), 1);
    QTreeWidgetItem* koren = strom()->topLevelItem(0);
    EXPECT_EQ(nodeKey(koren), QStringLiteral("E:\\"));
    EXPECT_EQ(koren->text(0), QStringLiteral("E: [HUDBA]"));
    // The root is collapsed and yet has its children below: the start-up reads them without an
    // expansion.
    EXPECT_FALSE(koren->isExpanded());
    EXPECT_TRUE(Drive1()->currentText().startsWith(QStringLiteral("e:")));
    EXPECT_EQ(lblbar(), QStringLiteral("E:\\"));
    EXPECT_EQ(pole("txtPath")->text(), QStringLiteral("E:\\"));
    // Created as Top.mp3 and expected in lower case, whereas the folder names in the tree keep
    // their letters.
    EXPECT_EQ(horne_texty(Tview()), QStringList{QStringLiteral("top.mp3")});

    // Read at once, sorted by text whatever the letter case; a folder with subfolders has one placeholder.
    EXPECT_EQ(texty_deti(koren), (QStringList{QStringLiteral("Alpha"), QStringLiteral("empty"), QStringLiteral("jazz"),
                                              QStringLiteral("Rock")}));
    QTreeWidgetItem* rock = uzol(strom(), QStringLiteral("E:\\Rock\\"));
    ASSERT_NE(rock, nullptr);
    EXPECT_EQ(rock->foreground(0).color(), cierna);
    EXPECT_EQ(rock->background(0).color(), biela);
    EXPECT_FALSE(rock->icon(0).isNull());
    EXPECT_FALSE(koren->icon(0).isNull());
    ASSERT_EQ(rock->childCount(), 1);
    // The placeholder's key is its folder's key with a fixed ending. Windows allows neither * nor
    // ? in a file name, so no real folder can have this key.
    EXPECT_EQ(nodeKey(rock->child(0)), QStringLiteral("E:\\Rock\\_*.?"));
    EXPECT_EQ(rock->child(0)->text(0), QStringLiteral("podzložky"));
    // Without a subfolder there is no placeholder, and so nothing to expand.
    EXPECT_EQ(uzol(strom(), QStringLiteral("E:\\empty\\"))->childCount(), 0);
}

TEST_F(ExplorerTest, ExpandingAFolderReadsItOnceAndListsIt) {
    spusti({"Rock/Classics/Live/", "Rock/Blues/", "Rock/x.mp3"});
    QTreeWidgetItem* rock = uzol(strom(), QStringLiteral("E:\\Rock\\"));
    ASSERT_NE(rock, nullptr);
    rozbal(rock);
    waitForFileList(*okno);
    EXPECT_EQ(texty_deti(rock), (QStringList{QStringLiteral("Blues"), QStringLiteral("Classics")}));
    EXPECT_EQ(strom()->currentItem(), rock);
    EXPECT_EQ(pole("txtPath")->text(), QStringLiteral("E:\\Rock\\"));
    EXPECT_EQ(horne_texty(Tview()), QStringList{QStringLiteral("x.mp3")});
    // Only one level is read: Classics is known to have a subfolder, but Live itself is not there
    // until Classics is expanded.
    EXPECT_EQ(uzol(strom(), QStringLiteral("E:\\Rock\\Classics\\"))->child(0)->text(0), QStringLiteral("podzložky"));
    EXPECT_TRUE(strom()->isEnabled());

    // Collapsing and expanding again does not read the folder again.
    QTreeWidgetItem* blues = uzol(strom(), QStringLiteral("E:\\Rock\\Blues\\"));
    // Alpha would sort first if the folder were read again. The pointer kept above shows as well
    // that the old nodes stay, since a rebuild with equal texts would still make new ones.
    disky->folder(QStringLiteral("E:\\Rock\\Alpha"));
    rock->setExpanded(false);
    rozbal(rock);
    EXPECT_EQ(texty_deti(rock), (QStringList{QStringLiteral("Blues"), QStringLiteral("Classics")}));
    EXPECT_EQ(uzol(strom(), QStringLiteral("E:\\Rock\\Blues\\")), blues);
}

// The folder is read on a worker: until its listing arrives the tree waits (disabled, the hourglass) with
// the folder expanded and nothing under it; then come its nodes, and then the folder is selected and listed.
TEST_F(ExplorerTest, AnExpandedFolderGetsItsNodesWhenItsListingArrivesAndIsListedAfter) {
    spusti({"Rock/Classics/Live/", "Rock/Blues/", "Rock/x.mp3", "a.mp3"});
    QTreeWidgetItem* rock = uzol(strom(), QStringLiteral("E:\\Rock\\"));
    ASSERT_NE(rock, nullptr);
    expandFolder(strom()->topLevelItem(0)); // the folder shows, as when the user reaches it
    // Both signals write into one list, so their order is checked too. The node count is taken at
    // the moment of selection: 2 means that Blues and Classics were already in place, where the
    // placeholder alone would give 1.
    QStringList poradie;
    QObject::connect(strom(), &QTreeWidget::currentItemChanged, okno.get(), [&](QTreeWidgetItem* u) {
        poradie << QStringLiteral("selected %1 with %2 nodes").arg(nodeKey(u)).arg(u->childCount());
    });
    QObject::connect(okno.get(), &di3::explorer::frmPrieskumnik::fileListShown, okno.get(),
                     [&] { poradie << u"listed " + pole("txtPath")->text(); });
    // Expanded directly, without a helper that waits. Until qWaitFor below runs the event loop,
    // the worker's answer cannot be taken in, however fast it is, so the checks between see the
    // read in flight.
    rock->setExpanded(true);
    EXPECT_TRUE(okno->folderReadPending());
    EXPECT_EQ(rock->childCount(), 0);
    // Qt by default draws no expand mark on a node without children; this policy keeps the mark
    // while the folder is empty.
    EXPECT_EQ(rock->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    EXPECT_FALSE(strom()->isEnabled());
    EXPECT_EQ(strom()->cursor().shape(), Qt::WaitCursor);
    // The path still names the root, because the folder is listed only once its nodes have come.
    EXPECT_EQ(pole("txtPath")->text(), QStringLiteral("E:\\"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !okno->folderReadPending(); }, 5000));
    waitForFileList(*okno);
    // Exactly two entries: one selection and one listing, with no listing of the folder before its
    // nodes arrived.
    EXPECT_EQ(poradie,
              (QStringList{QStringLiteral("selected E:\\Rock\\ with 2 nodes"), QStringLiteral("listed E:\\Rock\\")}));
    EXPECT_EQ(texty_deti(rock), (QStringList{QStringLiteral("Blues"), QStringLiteral("Classics")}));
    EXPECT_TRUE(strom()->isEnabled());
    EXPECT_NE(strom()->cursor().shape(), Qt::WaitCursor);
    EXPECT_EQ(horne_texty(Tview()), QStringList{QStringLiteral("x.mp3")});
}

// Another folder expanded before the first one's listing arrived drops that read: the first folder is left
// unread (collapsed, with its placeholder) and is read at its next expansion.
TEST_F(ExplorerTest, ANewExpansionDropsTheReadInFlightAndThatFolderStaysUnread) {
    spusti({"Rock/Blues/", "Jazz/Bebop/"});
    QTreeWidgetItem* rock = uzol(strom(), QStringLiteral("E:\\Rock\\"));
    QTreeWidgetItem* jazz = uzol(strom(), QStringLiteral("E:\\Jazz\\"));
    ASSERT_NE(rock, nullptr);
    ASSERT_NE(jazz, nullptr);
    expandFolder(strom()->topLevelItem(0));
    // No event is processed between this and the next expansion, so Rock's read is still in flight
    // when Jazz is expanded.
    rock->setExpanded(true);
    expandFolder(jazz);
    EXPECT_EQ(texty_deti(jazz), QStringList{QStringLiteral("Bebop")});
    EXPECT_FALSE(rock->isExpanded());
    // The placeholder is back, so the folder counts as unread and the expansion below reads it;
    // left empty, it would look like a folder without subfolders.
    EXPECT_EQ(texty_deti(rock), QStringList{QStringLiteral("podzložky")});
    EXPECT_EQ(strom()->currentItem(), jazz);
    EXPECT_TRUE(strom()->isEnabled());
    expandFolder(rock);
    EXPECT_EQ(texty_deti(rock), QStringList{QStringLiteral("Blues")});
    EXPECT_EQ(strom()->currentItem(), rock);
}

// The window's close drops the read in flight: the tree is given back and nothing of the read arrives.
TEST_F(ExplorerTest, ClosingTheWindowDropsTheFolderReadInFlight) {
    spusti({"Rock/Blues/"});
    QTreeWidgetItem* rock = uzol(strom(), QStringLiteral("E:\\Rock\\"));
    ASSERT_NE(rock, nullptr);
    expandFolder(strom()->topLevelItem(0));
    rock->setExpanded(true);
    ASSERT_TRUE(okno->folderReadPending());
    // Closing does not destroy the window, which okno still owns, so its tree can be examined
    // afterwards.
    ASSERT_TRUE(okno->close());
    EXPECT_FALSE(okno->folderReadPending());
    EXPECT_TRUE(strom()->isEnabled());
    EXPECT_EQ(texty_deti(rock), QStringList{QStringLiteral("podzložky")});
    okno.reset(); // the worker's answer, if it was still on its way, goes with the window
}

// The folder is read on a worker; a drive change that comes first drops that read, and nothing of it
// arrives in the new drive's tree.
TEST_F(ExplorerTest, ADriveChangeWaitingWhileAFolderExpandsDropsItsRead) {
    spusti({"Rock/Classics/Live/", "Rock/Blues/", "C:Windows/"});
    QTreeWidgetItem* rock = uzol(strom(), QStringLiteral("E:\\Rock\\"));
    ASSERT_NE(rock, nullptr);
    const int c = Drive1()->findText(QStringLiteral("c:"), Qt::MatchStartsWith);
    ASSERT_GE(c, 0);
    // Queued before the read starts, the drive change stands ahead of the worker's answer in the
    // main thread's event queue. It runs only when qWaitFor below processes events, so the folder
    // is still being read when the drive changes.
    QMetaObject::invokeMethod(
        Drive1(), [this, c] { Drive1()->setCurrentIndex(c); }, Qt::QueuedConnection);
    rock->setExpanded(true);
    EXPECT_TRUE(okno->folderReadPending());
    ASSERT_TRUE(QTest::qWaitFor([this] { return nodeKey(strom()->topLevelItem(0)) == QStringLiteral("C:\\"); }, 5000));
    EXPECT_FALSE(okno->folderReadPending());
    EXPECT_TRUE(strom()->isEnabled());
    waitForFileList(*okno);
    EXPECT_EQ(strom()->topLevelItemCount(), 1);
    // The whole E: tree has been replaced, so rock points to a deleted node from here on and must
    // not be used.
    EXPECT_EQ(uzol(strom(), QStringLiteral("E:\\Rock\\")), nullptr);
    EXPECT_EQ(texty_deti(strom()->topLevelItem(0)), QStringList{QStringLiteral("Windows")});
    EXPECT_EQ(pole("txtPath")->text(), QStringLiteral("C:\\"));
}

TEST_F(ExplorerTest, FoldersWhoseSubfoldersAreAllHiddenStillShowThem) {
    spusti({"h/.git/", "h/.cache/deep/", "weird_/", "dot./"});
    QTreeWidgetItem* h = uzol(strom(), QStringLiteral("E:\\h\\"));
    ASSERT_NE(h, nullptr);
    // The one child is the placeholder: names beginning with a dot count as subfolders when the
    // expand mark is decided.
    ASSERT_EQ(h->childCount(), 1);
    rozbal(h);
    EXPECT_EQ(texty_deti(h), (QStringList{QStringLiteral(".cache"), QStringLiteral(".git")}));
    // Folder keys end with a backslash, so a name ending in "_" or "." is never taken for the placeholder.
    for (const char* meno : {"E:\\weird_\\", "E:\\dot.\\"}) {
        QTreeWidgetItem* u = uzol(strom(), QString::fromUtf8(meno));
        ASSERT_NE(u, nullptr) << meno;
        // Neither folder has subfolders, so a child here could only be a placeholder given by
        // mistake.
        EXPECT_EQ(u->childCount(), 0) << meno;
    }
    EXPECT_TRUE(di3::explorer::isPlaceholder(QStringLiteral("E:\\h\\_*.?")));
    EXPECT_FALSE(di3::explorer::isPlaceholder(QStringLiteral("E:\\weird_\\")));
}

TEST_F(ExplorerTest, AFolderThatCannotBeListedGetsNoChildrenAndItsFilesGiveTheAccessMessage) {
    spusti({"locked/sub/", "locked/a.mp3"});
    QTreeWidgetItem* zamknuty = uzol(strom(), QStringLiteral("E:\\locked\\"));
    ASSERT_NE(zamknuty, nullptr);
    ASSERT_EQ(zamknuty->childCount(), 1); // readable when the drive was shown
    rozbal(strom()->topLevelItem(0));
    // Mode 0 takes away all rights, but only after the tree has noted that the folder has a
    // subfolder.
    disky->setMode(QStringLiteral("E:\\locked"), 0);
    {
        // Permission bits do not stop a privileged user such as root, so the expansion has to run
        // without those rights. The block keeps this to the steps that need it.
        WithoutPrivileges bez_prav;
        auto odpoved = odpovedz_boxu();
        expandFolder(zamknuty);
        waitForFileList(*okno);
        EXPECT_TRUE(odpoved->odpovedane());
    }
    disky->setMode(QStringLiteral("E:\\locked"), 0755);
    // The placeholder is gone too: the failed read leaves a folder without an expand mark, not an
    // unread one.
    EXPECT_EQ(zamknuty->childCount(), 0);
    EXPECT_TRUE(strom()->isEnabled());
    EXPECT_EQ(nadpis, QStringLiteral("CHYBA"));
    EXPECT_EQ(otazka, QStringLiteral("Nie je možné zobraziť súbory, nie sú dostatočné práva k načítaniu súborov."));
    EXPECT_EQ(tlacidla, QStringLiteral("No čo už ..."));
    // The path moves to the locked folder although its files could not be shown.
    EXPECT_EQ(pole("txtPath")->text(), QStringLiteral("E:\\locked\\"));
    EXPECT_EQ(Tview()->topLevelItemCount(), 0);
}

TEST_F(ExplorerTest, ANotReadyDriveIsReportedAndTheTreeKeepsTheDriveItShowed) {
    spusti({"Rock/Classics/", "D:x/"}, "ECD");
    // D: stays mapped, but to a directory that does not exist, so it can be chosen and is then
    // found not ready.
    disky->mapDrive(u'D', disky->root() + QStringLiteral("/gone"));
    // The nodes are looked up only after this restart, since those of the earlier window do not
    // survive it.
    spusti_znova();
    QTreeWidgetItem* koren = strom()->topLevelItem(0);
    QTreeWidgetItem* rock = uzol(strom(), QStringLiteral("E:\\Rock\\"));
    rozbal(rock);

    auto odpoved = odpovedz_boxu();
    Drive1()->setCurrentIndex(Drive1()->findText(QStringLiteral("d:"), Qt::MatchStartsWith));
    EXPECT_TRUE(odpoved->odpovedane());
    EXPECT_EQ(nadpis, QStringLiteral("CHYBA"));
    // The message takes the bare letter from the drive's entry: "d:" gives "d".
    EXPECT_EQ(otazka, QStringLiteral("Zariadenie \"d\" nie je pripravené !"));
    EXPECT_EQ(tlacidla, QStringLiteral("Rozumiem !"));
    // Back to the drive still shown, which is not rebuilt.
    EXPECT_TRUE(Drive1()->currentText().startsWith(QStringLiteral("e:")));
    // Comparing pointers shows that the tree was left alone; a rebuilt one could have the same
    // texts but not the same nodes.
    EXPECT_EQ(strom()->topLevelItem(0), koren);
    EXPECT_EQ(uzol(strom(), QStringLiteral("E:\\Rock\\")), rock);
    EXPECT_TRUE(rock->isExpanded());
    EXPECT_EQ(pole("txtPath")->text(), QStringLiteral("E:\\Rock\\"));
}

// Without a usable E: the start-up reports it and shows the program's own drive instead (here the first
// ready drive, since no drive holds the test program).
TEST_F(ExplorerTest, AtStartUpAMissingOrNotReadyEFallsBackToTheProgramsDrive) {
    // The first round has no E: at all, the second has one mapped to a missing directory. Both
    // must give the same message and the same fallback.
    for (const bool namapovany : {false, true}) {
        // The window uses the settings and the file system of the old drives, so it has to go
        // before they are replaced.
        okno.reset();
        // Prepared before the start, because the box already opens during the start-up.
        auto odpoved = odpovedz_boxu();
        disky = std::make_unique<TempDrives>(std::initializer_list<std::string_view>{"C:Windows/"}, "C");
        if (namapovany)
            disky->mapDrive(u'E', disky->root() + QStringLiteral("/missing"));
        spusti_znova();
        EXPECT_TRUE(odpoved->odpovedane()) << namapovany;
        EXPECT_EQ(otazka, QStringLiteral("Zariadenie \"e\" nie je pripravené !")) << namapovany;
        ASSERT_EQ(strom()->topLevelItemCount(), 1) << namapovany;
        EXPECT_EQ(nodeKey(strom()->topLevelItem(0)), QStringLiteral("C:\\")) << namapovany;
        EXPECT_TRUE(Drive1()->currentText().startsWith(QStringLiteral("c:"))) << namapovany;
        EXPECT_EQ(texty_deti(strom()->topLevelItem(0)), QStringList{QStringLiteral("Windows")}) << namapovany;
    }
}

TEST_F(ExplorerTest, TheNotReadyMessageGivesTheHintOfTheDrivesType) {
    using di3::platform::DriveType;
    const QString zaklad = QStringLiteral("Zariadenie \"a\" nie je pripravené !");
    // The text is built from the drive letter alone: "a:" here and "a: [x]" below both give "a". A
    // hint, where the type has one, follows after a carriage return.
    EXPECT_EQ(di3::explorer::notReadyText(QStringLiteral("a:"), DriveType::Removable),
              zaklad + QStringLiteral("\rSkontroluj, či je v ňom disketa."));
    EXPECT_EQ(di3::explorer::notReadyText(QStringLiteral("a: [x]"), DriveType::CdRom),
              zaklad + QStringLiteral("\rSkontroluj, či je v ňom CD-čko."));
    EXPECT_EQ(di3::explorer::notReadyText(QStringLiteral("a:"), DriveType::Network),
              zaklad + QStringLiteral("\rSkontroluj prístup k sieti."));
    // These types have no hint, so the message ends after its first sentence.
    for (DriveType typ : {DriveType::Fixed, DriveType::RamDisk, DriveType::Unknown})
        EXPECT_EQ(di3::explorer::notReadyText(QStringLiteral("a:"), typ), zaklad);
}

TEST_F(ExplorerTest, ClickingAFolderListsItAndShowsItsPath) {
    spusti({"Rock/a.mp3", "Jazz/b.wav"});
    klikni(strom(), uzol(strom(), QStringLiteral("E:\\Jazz\\")));
    waitForFileList(*okno);
    EXPECT_EQ(pole("txtPath")->text(), QStringLiteral("E:\\Jazz\\"));
    EXPECT_EQ(lblbar(), QStringLiteral("E:\\Jazz\\"));
    EXPECT_EQ(horne_texty(Tview()), QStringList{QStringLiteral("b.wav")});
    // A right-button press selects too, and lists nothing by itself.
    auto* menu = najdi<QMenu>(QStringLiteral("menuprestrom"));
    klikni(strom(), uzol(strom(), QStringLiteral("E:\\Rock\\")), Qt::RightButton);
    EXPECT_EQ(nodeKey(strom()->currentItem()), QStringLiteral("E:\\Rock\\"));
    // The selected folder and the listed one may differ: Rock is selected now while the list still
    // shows Jazz.
    EXPECT_EQ(pole("txtPath")->text(), QStringLiteral("E:\\Jazz\\"));
    EXPECT_TRUE(menu->isVisible());
    menu->close();

    // Moving through the tree with the keyboard lists the folder reached.
    strom()->setCurrentItem(uzol(strom(), QStringLiteral("E:\\Jazz\\")));
    // Siblings are sorted by name, so Rock is the next node below Jazz and one key press reaches
    // it.
    QTest::keyClick(strom(), Qt::Key_Down);
    waitForFileList(*okno);
    EXPECT_EQ(nodeKey(strom()->currentItem()), QStringLiteral("E:\\Rock\\"));
    EXPECT_EQ(pole("txtPath")->text(), QStringLiteral("E:\\Rock\\"));
    EXPECT_EQ(horne_texty(Tview()), QStringList{QStringLiteral("a.mp3")});
}

// A press below the last node hits no node: the selected one stays selected, and shown as selected.
TEST_F(ExplorerTest, AClickBelowTheLastNodeKeepsTheSelectedFolderShown) {
    spusti({"Rock/a.mp3", "Jazz/b.wav"});
    QTreeWidgetItem* jazz = uzol(strom(), QStringLiteral("E:\\Jazz\\"));
    klikni(strom(), jazz);
    auto* menu = najdi<QMenu>(QStringLiteral("menuprestrom"));
    const QPoint pod_uzlami(20, strom()->viewport()->height() - 5);
    // Makes sure that the point, 5 pixels above the lower edge, really is free; on a node the
    // clicks below would prove nothing.
    ASSERT_EQ(strom()->itemAt(pod_uzlami), nullptr);
    for (Qt::MouseButton tlacidlo : {Qt::LeftButton, Qt::RightButton}) {
        QTest::mouseClick(strom()->viewport(), tlacidlo, {}, pod_uzlami);
        EXPECT_EQ(strom()->currentItem(), jazz) << tlacidlo;
        // Qt keeps the current item and the selection apart: a click on empty space can clear the
        // selection and leave the current item, so both are checked.
        EXPECT_EQ(strom()->selectedItems(), QList<QTreeWidgetItem*>{jazz}) << tlacidlo;
        EXPECT_EQ(pole("txtPath")->text(), QStringLiteral("E:\\Jazz\\"));
    }
    // The right button opened the menu of the folder still selected.
    EXPECT_TRUE(menu->isVisible());
    menu->close();
    QTest::mouseDClick(strom()->viewport(), Qt::LeftButton, {}, pod_uzlami);
    EXPECT_EQ(strom()->selectedItems(), QList<QTreeWidgetItem*>{jazz});

    // Nor does a Ctrl+click on the selected node take the selection off it.
    QTest::mouseClick(strom()->viewport(), Qt::LeftButton, Qt::ControlModifier, strom()->visualItemRect(jazz).center());
    // In Qt, a Ctrl+click normally toggles a selected item off, which would leave the tree with a
    // current folder that is not shown as selected.
    EXPECT_EQ(strom()->selectedItems(), QList<QTreeWidgetItem*>{jazz});
}

TEST_F(ExplorerTest, TheTreeMenuOffersPasteOnlyWithAMarkAndHandsTheFolderToTheSearch) {
    spusti({"Rock/a.mp3"});
    auto* menu = najdi<QMenu>(QStringLiteral("menuprestrom"));
    auto* vloz = okno->findChild<QAction*>(QStringLiteral("strom_vloz_subor"));
    QTreeWidgetItem* rock = uzol(strom(), QStringLiteral("E:\\Rock\\"));
    klikni(strom(), rock, Qt::RightButton);
    // With txtsubor empty there is nothing to paste. The state is checked after each opening of
    // the menu, as the mark may have changed since the last one.
    EXPECT_FALSE(vloz->isEnabled());
    menu->close();
    // The mark is plain text: the operation, a colon and the full path of the file.
    pole("txtsubor")->setText(QStringLiteral("copy:E:\\Rock\\a.mp3"));
    klikni(strom(), rock, Qt::RightButton);
    EXPECT_TRUE(vloz->isEnabled());
    menu->close();

    // The search window exists at most once; each request hands it the selected folder.
    int vyrobene = 0;
    // The maker counts its calls through a reference to a local variable, so it must be
    // unregistered before the test returns.
    di3::ui::registerWindowMaker(QStringLiteral("frmhladanie"), [&](QWidget* vlastnik) {
        ++vyrobene;
        auto* w = new QWidget(vlastnik, Qt::Window);
        w->setObjectName(QStringLiteral("frmhladanie"));
        // Registered under its object name, the window can be found by the second request, which
        // then needs no new one.
        di3::ui::registerWindow(w, QStringLiteral("vrbalinfrmhladanie"));
        return w;
    });
    okno->findChild<QAction*>(QStringLiteral("prehladaj_adresar"))->trigger();
    EXPECT_EQ(pole("txtPrehladavaj")->text(), QStringLiteral("E:\\Rock\\"));
    strom()->setCurrentItem(strom()->topLevelItem(0));
    okno->findChild<QAction*>(QStringLiteral("prehladaj_adresar"))->trigger();
    // Taken out before the ASSERT below, which could leave the test early and keep a maker that
    // refers to a variable already gone.
    di3::ui::unregisterWindowMaker(QStringLiteral("frmhladanie"));
    EXPECT_EQ(pole("txtPrehladavaj")->text(), QStringLiteral("E:\\"));
    // Two requests, one window made: the second request only got a new path.
    EXPECT_EQ(vyrobene, 1);
    QWidget* hladanie = di3::ui::findWindow(QStringLiteral("frmhladanie"));
    ASSERT_NE(hladanie, nullptr);
    EXPECT_TRUE(hladanie->isVisible());
}

} // namespace
