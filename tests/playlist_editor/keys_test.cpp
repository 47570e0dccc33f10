// The editor from the keyboard: the status line follows the arrow keys as it follows a click, Ctrl+Up and
// Ctrl+Down move the selected item as a drag within the list does, Ctrl+S saves as the menu entry does.
#include "editor_fixture.h"

#include "ui/menus.h"

#include <QKeySequence>

using namespace Qt::Literals::StringLiterals;

namespace {

class EditorKeys : public EditorTest {
protected:
    static void aktivuj(QWidget* w) {
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
};

TEST_F(EditorKeys, TheStatusLineFollowsTheSelectionTheArrowKeysMove) {
    spusti({"E:a.mp3", "E:b.mp3", "E:l.m3u=a.mp3\r\nb.mp3\r\nmissing.mp3\r\n"});
    frmplejlist* e = editor(u"E:\\l.m3u"_s);
    aktivuj(e);
    klikni(e->Lview, e->Lview->topLevelItem(0));
    EXPECT_EQ(e->lblbar->text(), u"E:\\a.mp3"_s);
    const struct {
        Qt::Key key;
        QString line;
    } cases[] = {{Qt::Key_Down, u"E:\\b.mp3"_s},
                 {Qt::Key_Down, u"Odkaz na neexistujúci súbor"_s},
                 {Qt::Key_Home, u"E:\\a.mp3"_s},
                 {Qt::Key_End, u"Odkaz na neexistujúci súbor"_s},
                 {Qt::Key_Up, u"E:\\b.mp3"_s}};
    for (const auto& c : cases) {
        QTest::keyClick(e->Lview, c.key);
        EXPECT_EQ(e->lblbar->text(), c.line) << c.key;
    }
}

TEST_F(EditorKeys, CtrlUpAndDownMoveTheSelectedItemAndCtrlSSaves) {
    spusti({"E:a.mp3", "E:b.mp3", "E:c.mp3", "E:l.m3u=a.mp3\r\nb.mp3\r\nc.mp3\r\n"});
    frmplejlist* e = editor(u"E:\\l.m3u"_s);
    aktivuj(e);
    klikni(e->Lview, e->Lview->topLevelItem(0));
    e->Lview->setFocus();
    QTest::keyClick(e->Lview, Qt::Key_Up, Qt::ControlModifier); // already first: nothing
    EXPECT_FALSE(e->zmena);
    QTest::keyClick(e->Lview, Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(e->Lview, Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(e->Lview, Qt::Key_Down, Qt::ControlModifier); // already last
    EXPECT_EQ(texty(e), (QStringList{u"b.mp3"_s, u"c.mp3"_s, u"a.mp3"_s}));
    EXPECT_EQ(e->Lview->currentItem()->text(0), u"a.mp3"_s);
    EXPECT_TRUE(e->zmena);
    EXPECT_EQ(e->povodne_poradie, kluce(e)) << "the order now is the order the list goes back to";
    QTest::keyClick(e->Lview, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(texty(e), (QStringList{u"b.mp3"_s, u"a.mp3"_s, u"c.mp3"_s}));

    EXPECT_EQ(e->ulozit_ako_plejlist->shortcut(), QKeySequence(QKeySequence::Save));
    // The dialog, the question about relative links (no) and the report.
    Odpovede odpovede({ulozit_ako(u"E:\\new.m3u"_s), tlacidlo(2), tlacidlo(1)});
    QTest::keyClick(e->Lview, Qt::Key_S, Qt::ControlModifier);
    finish(e);
    EXPECT_EQ(odpovede.zostava(), 0);
    EXPECT_TRUE(disky->exists(u"E:\\new.m3u"_s));
}

} // namespace
