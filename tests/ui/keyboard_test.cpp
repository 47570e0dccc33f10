// The skin's controls for the keyboard and for assistive technology: image buttons pressed by Space and
// Enter, value bars as sliders, Tab stops in reading order, the focus frame, and the windows built on them
// (the message box, the save dialog, the input box).
#include "core/palette.h"
#include "support/modal.h"
#include "support/tempdrives.h"
#include "ui/bar_control.h"
#include "ui/controls.h"
#include "ui/focus_frame.h"
#include "ui/frmbox.h"
#include "ui/image_control.h"
#include "ui/input_box.h"
#include "ui/save_dialog_window.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QComboBox>
#include <QFocusFrame>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace di3::ui;

namespace {

class Keyboard : public ::testing::Test {
protected:
    void SetUp() override { di3::core::setSkinColours(); }

    // Shows the window and waits until it has the keyboard.
    static void activate(QWidget* w) {
        w->show();
        w->activateWindow();
        // A failed ASSERT leaves only this helper: the failure is recorded, but the calling test
        // goes on without the focus it needs.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }

    // The names of the widgets Tab reaches from the focus, until it comes back.
    static QStringList tabCycle(QWidget* window) {
        // The focus must already be in the window, as the widget that has it is the start. The
        // start itself is left out of the result, and after a full turn it has the focus again, so
        // a test can go on from there. The limit of 30 stops the loop if Tab never comes back.
        QStringList names;
        QWidget* start = QApplication::focusWidget();
        for (int i = 0; i < 30; ++i) {
            // The key goes to whichever widget has the focus now, since every Tab moves it on.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() == start)
                break;
            names << QApplication::focusWidget()->objectName();
        }
        (void)window;
        return names;
    }
};

TEST_F(Keyboard, AnImageButtonIsPressedBySpaceAndEnterAsByTheLeftButton) {
    QWidget w;
    w.resize(100, 40);
    auto* b = makeControl<ImageControl>(&w, u"b"_s, QRect(4, 4, 20, 20));
    // Only this call makes the image a button with a Tab stop and an accessible name; the plain
    // image further down takes no focus.
    b->makePushButton(u"Prehrať"_s);
    activate(&w);
    EXPECT_EQ(b->focusPolicy(), Qt::TabFocus) << "a click leaves the focus where it was";
    b->setFocus();
    QSignalSpy presses(b, &ImageControl::pressed);
    QSignalSpy releases(b, &ImageControl::released);
    for (Qt::Key k : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyPress(b, k);
        QTest::keyPress(b, k, {}, -1); // a held key repeats nothing
        // Counted while the key is still down, so only the keys before it have released: 0 at
        // Space, 1 at Return, 2 at Enter.
        EXPECT_EQ(releases.size(), qsizetype(k == Qt::Key_Space ? 0 : (k == Qt::Key_Return ? 1 : 2)));
        QTest::keyRelease(b, k);
    }
    // Six key presses went in, two for each key, and three came out.
    ASSERT_EQ(presses.size(), 3);
    ASSERT_EQ(releases.size(), 3);
    EXPECT_EQ(presses[0][0].value<Qt::MouseButton>(), Qt::LeftButton);
    EXPECT_EQ(releases[2][0].value<Qt::MouseButton>(), Qt::LeftButton);
    // Other keys and a plain image are not buttons.
    QTest::keyClick(b, Qt::Key_A);
    // Space counts as a press only without Control.
    QTest::keyClick(b, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(presses.size(), 3);
    auto* picture = makeControl<ImageControl>(&w, u"picture"_s, QRect(40, 4, 20, 20));
    EXPECT_EQ(picture->focusPolicy(), Qt::NoFocus);
}

TEST_F(Keyboard, ScreenReadersSeeAPushButtonAndASlider) {
    QWidget w;
    auto* b = makeControl<ImageControl>(&w, u"b"_s, QRect(4, 4, 20, 20));
    b->setToolTip(u"Nesledovný"_s);
    // The tool tip is passed on as the button's name, which the accessible interface reports
    // below.
    b->makePushButton(b->toolTip());
    auto* bar = makeControl<BarControl>(&w, u"bar"_s, QRect(30, 4, 5, 21));
    bar->setAccessibleName(u"Hlasitosť"_s);
    bar->setRange(0, 100, 5);
    bar->setValue(60);
    auto* picture = makeControl<ImageControl>(&w, u"picture"_s, QRect(40, 4, 20, 20));

    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(b);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->role(), QAccessible::Button);
    EXPECT_EQ(button->text(QAccessible::Name), u"Nesledovný"_s);
    EXPECT_TRUE(button->state().focusable);
    QSignalSpy releases(b, &ImageControl::released);
    ASSERT_NE(button->actionInterface(), nullptr);
    EXPECT_TRUE(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The accessible press needs neither mouse nor focus, and raises released once, as a click
    // would.
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(releases.size(), 1);

    QAccessibleInterface* slider = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->role(), QAccessible::Slider);
    EXPECT_EQ(slider->text(QAccessible::Name), u"Hlasitosť"_s);
    ASSERT_NE(slider->valueInterface(), nullptr);
    EXPECT_EQ(slider->valueInterface()->currentValue().toDouble(), 60);
    EXPECT_EQ(slider->valueInterface()->minimumValue().toDouble(), 0);
    EXPECT_EQ(slider->valueInterface()->maximumValue().toDouble(), 100);
    QSignalSpy asked(bar, &BarControl::valueRequested);
    // A value set by assistive technology comes out as a valueRequested signal, the same one the
    // keys raise in the next test.
    slider->valueInterface()->setCurrentValue(30);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0][0].toDouble(), 30);

    EXPECT_NE(QAccessible::queryAccessibleInterface(picture)->role(), QAccessible::Button);
}

TEST_F(Keyboard, ABarAsksForStepsPagesAndEndsWithinItsRange) {
    QWidget w;
    auto* bar = makeControl<BarControl>(&w, u"bar"_s, QRect(0, 0, 100, 5));
    activate(&w);
    bar->setFocus();
    QSignalSpy asked(bar, &BarControl::valueRequested);
    QTest::keyClick(bar, Qt::Key_Right);
    EXPECT_TRUE(asked.isEmpty()) << "an empty range (nothing playing) asks for nothing";
    bar->setRange(0, 200, 5);
    // Nothing is connected to valueRequested, so the bar stays at 198 and each key is reckoned
    // from there. Right and Up want 203 and are held to the end, 200; Left and Down give 193;
    // PageDown gives 198 - 20 = 178; Home and End give the ends of the range.
    bar->setValue(198);
    const struct {
        Qt::Key key;
        double wanted;
    } cases[] = {{Qt::Key_Right, 200},    {Qt::Key_Up, 200}, {Qt::Key_Left, 193}, {Qt::Key_Down, 193},
                 {Qt::Key_PageDown, 178}, {Qt::Key_Home, 0}, {Qt::Key_End, 200}};
    for (const auto& c : cases) {
        // Emptied for each key, so that the size of 1 below means one request per key.
        asked.clear();
        QTest::keyClick(bar, c.key);
        ASSERT_EQ(asked.size(), 1) << c.key;
        EXPECT_EQ(asked[0][0].toDouble(), c.wanted) << c.key;
    }
}

TEST_F(Keyboard, TabGoesInReadingOrderAndTheFocusIsFramedInTheSkinsColours) {
    QWidget w;
    w.resize(300, 200);
    QPalette pal = w.palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 128));
    w.setPalette(pal);
    // Made out of order: the second row first, a button a few pixels lower than the list beside it.
    auto* bottom = makeControl<QLineEdit>(&w, u"bottom"_s, QRect(4, 150, 100, 20));
    auto* right = makeControl<QTreeWidget>(&w, u"right"_s, QRect(150, 40, 100, 100));
    auto* left = makeControl<QTreeWidget>(&w, u"left"_s, QRect(4, 40, 100, 100));
    // The button stands at y 44 and the lists at y 40; the order must still treat them as one row,
    // or the button would come after the right list.
    makeButton(&w, u"go"_s, u"Uložiť"_s, 110, 44);
    auto* top = makeControl<ImageControl>(&w, u"top"_s, QRect(280, 1, 15, 15));
    top->makePushButton(u"Zavrieť"_s);
    (void)bottom;
    (void)right;
    // Called when all the controls have their places, because the Tab order follows their
    // positions and not the order they were made in.
    setUpKeyboardFocus(&w);
    activate(&w);
    EXPECT_EQ(QApplication::focusWidget(), left) << "the window starts on its first list, never on a button";
    // The order is a ring entered at the left list. The top image is the highest control, so it
    // comes before that list and is therefore reached last.
    EXPECT_EQ(tabCycle(&w), (QStringList{u"go"_s, u"right"_s, u"bottom"_s, u"top"_s}));

    auto* frame = w.findChild<QFocusFrame*>();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    // The Tab cycle has ended on the list it began with, so the frame must be back there too.
    EXPECT_EQ(frame->widget(), left);
    const QImage shot = w.grab().toImage();
    // Just outside the list's left edge, the ring in the window's text colour.
    EXPECT_EQ(shot.pixelColor(left->x() - 1, left->y() + 50), QColor(0, 0, 128));
    QTest::keyClick(left, Qt::Key_Tab);
    EXPECT_EQ(frame->widget(), w.findChild<QWidget*>(u"go"_s));
}

TEST_F(Keyboard, AWindowWhoseListIsHiddenStillOpensOnNoButton) {
    QWidget w;
    w.resize(200, 100);
    auto* close = makeControl<ImageControl>(&w, u"close"_s, QRect(180, 1, 15, 15));
    close->makePushButton(u"Zavrieť"_s);
    auto* list = makeControl<QTreeWidget>(&w, u"list"_s, QRect(4, 20, 150, 70));
    list->hide(); // shown once a search has results
    setUpKeyboardFocus(&w);
    QSignalSpy presses(close, &ImageControl::pressed);
    activate(&w);
    // With no focus widget the key is sent to the window itself, so Space is tried in either case.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_Space);
    EXPECT_TRUE(presses.isEmpty());
    EXPECT_NE(QApplication::focusWidget(), close);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), close);
    // Chosen once, the button has the focus again when its window comes back.
    QWidget other;
    // The second window only takes the activation away, so that the first one can get it back.
    // Starting on no button holds for the first opening; afterwards the window keeps the focus it
    // had.
    activate(&other);
    activate(&w);
    EXPECT_EQ(QApplication::focusWidget(), close);
}

TEST_F(Keyboard, TheMessageBoxOpensOnNoButtonAndIsAnsweredByTabAndSpace) {
    QStringList stops;
    bool keysBeforeTabDidNothing = false;
    // Set up before the box, since ukaz returns only when the box has been answered. The function
    // works the open box and stores what it sees in the two variables, which are checked after
    // ukaz has returned.
    ModalnaOdpoved odpoved([&](QWidget* w) {
        // Neither key may answer the box before a button has been chosen with Tab, so the box must
        // still be visible after both.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        keysBeforeTabDidNothing = w->isVisible();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        stops << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        stops << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        stops << QApplication::focusWidget()->objectName();
        // The third Tab has reached the second button, so Space gives the answer 2: the answers in
        // "ÁNO;NIE" are counted from 1.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    });
    EXPECT_EQ(frmBox::ukaz(nullptr, u"Otázka"_s, u"Ďalej ?"_s, u"ÁNO;NIE"_s), 2);
    EXPECT_TRUE(keysBeforeTabDidNothing);
    EXPECT_EQ(stops, (QStringList{u"IZavri"_s, u"Itlačítko1"_s, u"Itlačítko2"_s}));
}

TEST_F(Keyboard, TheSaveDialogsTabStopsReachItsButtonsAndAreNamed) {
    TempDrives t({"Rock/a.mp3"}, "E");
    // The folder is passed in lower case although the drive holds it as Rock; the path chosen at
    // the end has the drive's own spelling.
    SaveDialog d(nullptr, t.fs(), {u"dialog"_s, u"Uložiť"_s, u"e:\\rock\\"_s, u"b.mp3"_s, {u"mp3 (*.mp3)"_s}});
    activate(&d);
    EXPECT_EQ(QApplication::focusWidget(), d.txtnazov);
    // The name field is the start of the cycle and so is missing from the list, which runs through
    // the type, the buttons, the folder tree and the file list.
    EXPECT_EQ(tabCycle(&d),
              (QStringList{u"cmbtyp"_s, u"Iulozit"_s, u"Izrusit"_s, u"IZavri"_s, u"stromadresarov"_s, u"zoznam"_s}));
    const QList<QWidget*> named{d.txtnazov, d.cmbtyp, d.stromadresarov, d.zoznam, d.Iulozit};
    for (QWidget* w : named)
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name).isEmpty())
            << w->objectName().toStdString();
    // The field's accessible name is a caption, not the file name typed in it.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(d.txtnazov)->text(QAccessible::Name), u"Názov súboru:"_s);
    // Space on "Zrušiť" cancels, Enter on "Uložiť" saves.
    d.Izrusit->setFocus();
    QTest::keyClick(d.Izrusit, Qt::Key_Space);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_FALSE(d.isVisible());
    activate(&d);
    d.Iulozit->setFocus();
    QTest::keyClick(d.Iulozit, Qt::Key_Return);
    EXPECT_EQ(d.chosen(), u"E:\\Rock\\b.mp3"_s);
}

TEST_F(Keyboard, TheInputBoxIsSkinnedAndAnsweredFromItsField) {
    InputBox box(nullptr, u"Premenovať súbor"_s, u"Napíš nový názov súboru \nstary.mp3"_s, u"stary.mp3"_s);
    EXPECT_EQ(box.windowTitle(), u"Premenovať súbor"_s);
    EXPECT_TRUE(box.windowFlags().testFlag(Qt::FramelessWindowHint));
    // The window colour comes from the skin's palette, which SetUp has to fill before the box is
    // built.
    EXPECT_EQ(box.palette().color(QPalette::Window), QColor(87, 153, 222));
    activate(&box);
    EXPECT_EQ(QApplication::focusWidget(), box.txtvstup);
    // The old name starts out selected as a whole, so that typing replaces it.
    EXPECT_EQ(box.txtvstup->selectedText(), u"stary.mp3"_s);
    EXPECT_EQ(tabCycle(&box), (QStringList{u"Iok"_s, u"Izrusit"_s, u"IZavri"_s}));
    // The Tab cycle has come back to the field, and a line edit entered by Tab selects its text
    // again. The typed word therefore replaces "stary.mp3" and is not added to it.
    QTest::keyClicks(box.txtvstup, u"novy"_s);
    QTest::keyClick(box.txtvstup, Qt::Key_Return);
    EXPECT_EQ(box.result(), QDialog::Accepted);
    EXPECT_EQ(box.text(), u"novy"_s);
}

} // namespace
