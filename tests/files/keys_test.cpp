// The explorer's keys beside the design's: each does what its menu entry or mouse action does, by the same
// rules, and the menus show them.
#include "files_fixture.h"

#include "ui/command_channel.h"
#include "ui/menus.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>

using namespace Qt::Literals::StringLiterals;

namespace {

// Sends keys to the explorer's widgets and checks what they did through the mark, the boxes that
// open and the disk. Tests that depend on keyboard focus call aktivuj() first, and vZozname()
// covers a key pressed in the file list together with the wait for what it starts.
class ExplorerKeys : public FilesTest {
protected:
    // Without an active window QApplication::focusWidget() can be null, and some tests send keys
    // straight to it.
    void aktivuj() const {
        okno->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(okno.get()));
    }
    // The key as the user presses it in the file list.
    void vZozname(int key, Qt::KeyboardModifiers m = {}) const {
        // The focus is set for each key, since listing a folder or closing a box may have left it
        // elsewhere.
        Tview()->setFocus();
        QTest::keyClick(Tview(), Qt::Key(key), m);
        dokonci_akcie();
    }
};

TEST_F(ExplorerKeys, CopyAndCutMarkTheSelectedFileAsTheMenuDoesAndNeverTouchTheDesktopsClipboard) {
    spusti({"Music/a.mp3", "Music/b.mp3", "Music/list.m3u=a.mp3"});
    aktivuj();
    // A known text, so that the check after both keys can tell that neither wrote to the
    // clipboard; the mark is kept in txtsubor instead.
    QGuiApplication::clipboard()->setText(u"elsewhere"_s);
    chosenFile(u"E:\\Music\\"_s, u"a.mp3"_s);
    vZozname(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(znacka(), u"copy:E:\\Music\\a.mp3"_s);
    klikni(Tview(), uzol(Tview(), u"b.mp3"_s));
    vZozname(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(znacka(), u"cut:E:\\Music\\b.mp3"_s);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"elsewhere"_s);

    // A playlist's entry has no file operations: the keys leave the mark as it is.
    rozbal(uzol(Tview(), u"list.m3u"_s));
    Tview()->setCurrentItem(uzol(Tview(), u"list.m3u"_s)->child(0));
    // Makes sure a playlist entry is current; on an ordinary file the keys below would rightly
    // change the mark.
    ASSERT_TRUE(di3::explorer::nodeKey(Tview()->currentItem()).startsWith(u"pl="));
    vZozname(Qt::Key_C, Qt::ControlModifier);
    vZozname(Qt::Key_F2);
    EXPECT_EQ(znacka(), u"cut:E:\\Music\\b.mp3"_s);
}

TEST_F(ExplorerKeys, PasteOpensTheSaveDialogOnlyWithAMarkAndF5ListsTheFolderAgain) {
    spusti({"Music/a.mp3", "Rock/"});
    aktivuj();
    chosenFile(u"E:\\Music\\"_s, u"a.mp3"_s);
    bool dialog = false;
    // One answer serves both pastes. It is already waiting at the first Ctrl+V, so a dialog opened
    // without a mark would set `dialog`; it is used up by the second, after Ctrl+C has set the
    // mark.
    auto nic = std::make_unique<ModalnaOdpoved>([&](QWidget* w) {
        dialog = true;
        ::klikni(w, u"Izrusit"_s);
    });
    vZozname(Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(dialog) << "no mark, no paste";
    vZozname(Qt::Key_C, Qt::ControlModifier);
    otvor(u"E:\\Rock\\"_s);
    vZozname(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(nic->odpovedane());

    // Written straight to the disk, so the list does not show it until F5 asks for a new listing.
    disky->file(u"E:\\Rock\\new.mp3"_s, "N");
    EXPECT_EQ(uzol(Tview(), u"new.mp3"_s), nullptr);
    aktivuj();
    // Sent to the tree, not the list, so the wait that vZozname() would do follows by hand.
    QTest::keyClick(strom(), Qt::Key_F5);
    waitForFileList(*okno);
    EXPECT_NE(uzol(Tview(), u"new.mp3"_s), nullptr);
}

TEST_F(ExplorerKeys, F2RenamesAndTheFocusComesBackToTheListForTheNextKey) {
    // other.mp3 is there so that a selection lost in a rename would show up as the wrong name in
    // the last question.
    spusti({"Music/track.mp3", "Music/other.mp3"});
    aktivuj();
    chosenFile(u"E:\\Music\\"_s, u"track.mp3"_s);
    // Typed without an extension: the file becomes song.mp3, so the rename keeps ".mp3". The
    // second rename makes it tune.mp3 in the same way.
    auto vstup = odpovedz_vstup(u"song"_s);
    vZozname(Qt::Key_F2);
    ASSERT_TRUE(vstup->odpovedane());
    EXPECT_EQ(vstup_nadpis, u"Premenovať súbor"_s);
    EXPECT_TRUE(disky->exists(u"E:\\Music\\song.mp3"_s));
    // From the menu too, with the focus left in the tree as the listing leaves it.
    strom()->setFocus();
    vstup = odpovedz_vstup(u"tune"_s);
    triggerEntry("premenovat_subor");
    ASSERT_TRUE(vstup->odpovedane());
    aktivuj(); // the window manager gives the window back the keyboard
    EXPECT_EQ(QApplication::focusWidget(), Tview());
    // The first Delete after the rename reaches the list and asks about the renamed file.
    auto otazka_zmazania = odpovedz(2);
    // Goes to whichever widget has the focus, not to Tview() by name, so it fails if the rename
    // left the focus elsewhere. Button 2 declines, and the file stays.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    ASSERT_TRUE(QTest::qWaitFor([&] { return otazka_zmazania->odpovedane(); }, 5000));
    EXPECT_EQ(otazka, u"Naozaj chceš nenávratne odstrániť súbor 'E:\\Music\\tune.mp3' ?"_s);
}

TEST_F(ExplorerKeys, FindSearchesTheSelectedFolderAndTheMenuKeyOpensTheListsMenu) {
    spusti({"Music/a.mp3"});
    aktivuj();
    otvor(u"E:\\Music\\"_s);
    QTest::keyClick(strom(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(pole("txtPrehladavaj")->text(), u"E:\\Music\\"_s);

    Tview()->setFocus();
    Tview()->setCurrentItem(uzol(Tview(), u"a.mp3"_s));
    // Marked as coming from the keyboard and sent to the list itself, because Qt gives the menu
    // key to the focused widget, while a right click lands on the viewport.
    QContextMenuEvent klaves(QContextMenuEvent::Keyboard, QPoint(0, 0), Tview()->mapToGlobal(QPoint(0, 0)));
    QCoreApplication::sendEvent(Tview(), &klaves);
    auto* ponuka = najdi<QMenu>(u"prehrat"_s);
    EXPECT_TRUE(ponuka->isVisible());
    EXPECT_EQ(lblbar(), u"E:\\Music\\a.mp3"_s) << "the menu's rules ran as for a right click";
    EXPECT_TRUE(polozka("vlozit_subor")->isVisible());
    ponuka->close();
}

TEST_F(ExplorerKeys, MenuEntriesShowTheirKeysAndTheControlsAreNamedInReadingOrder) {
    spusti({"Music/a.mp3"});
    const struct {
        const char* entry;
        QKeySequence key;
    } keys[] = {{"kopirovat_subor", QKeySequence::Copy},        {"vystrihnut_subo", QKeySequence::Cut},
                {"vlozit_subor", QKeySequence::Paste},          {"strom_vloz_subor", QKeySequence::Paste},
                {"premenovat_subor", QKeySequence(Qt::Key_F2)}, {"zmazat_subor", QKeySequence(Qt::Key_Delete)},
                {"prehladaj_adresar", QKeySequence::Find}};
    for (const auto& k : keys) {
        EXPECT_EQ(polozka(k.entry)->shortcut(), k.key) << k.entry;
        // With WidgetShortcut an action answers only while its own widget has the focus, so the
        // list's and the tree's paste entries can share one key.
        EXPECT_EQ(polozka(k.entry)->shortcutContext(), Qt::WidgetShortcut) << k.entry;
    }

    aktivuj();
    EXPECT_EQ(QApplication::focusWidget(), strom());
    QStringList poradie;
    // Walks the Tab ring from the tree until it comes back: eleven names are collected and the
    // twelfth press returns to the tree. The limit of 20 ends the loop if the ring never closes,
    // and the comparison then fails.
    for (int i = 0; i < 20; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == strom())
            break;
        poradie << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(poradie, (QStringList{u"Tview"_s, u"Iminim"_s, u"Ikoniec"_s, u"Drive1"_s, u"Image1"_s, u"Image3"_s,
                                    u"Image2"_s, u"Image4"_s, u"Image5"_s, u"PicHlas"_s, u"PicProgres"_s}));
    // The tree is added by hand, because the walk stops on it before noting its name.
    for (const QString& meno : poradie + QStringList{u"strom"_s}) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(okno->findChild<QWidget*>(meno));
        EXPECT_FALSE(a->text(QAccessible::Name).isEmpty()) << meno.toStdString();
    }
}

} // namespace
