/*
 * Checks the explorer as it stands right after Form_Load(): colours, positions, pictures, tool
 * tips, hidden fields and the chosen drive. Widgets are looked up by object name, so these names
 * are part of what the tests fix. Most tests start the window with spusti() and only read its
 * state; the last one builds it by hand to watch the order of the start-up steps. The positions
 * depend on each other, so moving one control usually means changing several numbers here.
 */
#include "support/explorer_fixture.h"

#include "ui/hidden_field.h"
#include "ui/image_control.h"
#include "ui/zahlavie.h"

#include <QComboBox>
#include <QLabel>
#include <QTimer>
#include <QTreeWidget>

using di3::ui::ImageControl;

namespace {

TEST_F(ExplorerTest, StartUpSkinsAndLaysOutTheWindow) {
    spusti();
    EXPECT_TRUE(okno->isVisible());
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("DI3 vozavidavuv"));
    EXPECT_TRUE(okno->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(okno->palette().color(QPalette::Window), QColor(87, 153, 222));

    auto* zahlavie = najdi<di3::ui::Zahlavie>(QStringLiteral("Zahlavie"));
    EXPECT_EQ(zahlavie->text(), QStringLiteral(" DI3 vozavidavuv"));
    EXPECT_EQ(zahlavie->geometry(), QRect(0, 0, 453, 17));
    EXPECT_EQ(zahlavie->palette().color(QPalette::Window), QColor(0, 84, 186));
    EXPECT_EQ(zahlavie->palette().color(QPalette::WindowText), QColor(117, 179, 255));

    auto* ikoniec = najdi<ImageControl>(QStringLiteral("Ikoniec"));
    auto* iminim = najdi<ImageControl>(QStringLiteral("Iminim"));
    // The title bar buttons are placed from the right edge: "Ikoniec" ends one pixel before 453
    // and "Iminim" one pixel before "Ikoniec". Their widths are read from the controls, so
    // pictures of another size keep this valid.
    EXPECT_EQ(ikoniec->pos(), QPoint(453 - ikoniec->width() - 1, 1));
    EXPECT_EQ(iminim->pos(), QPoint(ikoniec->x() - iminim->width() - 1, 1));
    EXPECT_EQ(ikoniec->imageKey(), QStringLiteral("zavri1"));
    EXPECT_EQ(iminim->imageKey(), QStringLiteral("minimize1"));

    // The window ends 5 pixels below the status line; the file list 5 pixels from the right edge.
    auto* lblbar = najdi<QLabel>(QStringLiteral("lblbar"));
    EXPECT_EQ(lblbar->geometry(), QRect(4, 424, 445, 13));
    // The height is 424 + 13 + 5 = 442, the bottom of the status line plus the margin.
    EXPECT_EQ(okno->size(), QSize(453, 424 + 13 + 5));
    // The list is 453 - 5 - 208 = 240 wide. Tree, splitter and list join without a gap: the tree
    // ends at 4 + 201 = 205, where the splitter starts, and the splitter ends at 205 + 3 = 208,
    // where the list starts.
    EXPECT_EQ(najdi<QTreeWidget>(QStringLiteral("Tview"))->geometry(), QRect(208, 44, 453 - 5 - 208, 377));
    EXPECT_EQ(najdi<QTreeWidget>(QStringLiteral("strom"))->geometry(), QRect(4, 44, 201, 377));
    EXPECT_EQ(najdi<QComboBox>(QStringLiteral("Drive1"))->geometry(), QRect(4, 20, 141, 22));
    auto* medzera = najdi<ImageControl>(QStringLiteral("Medzera"));
    EXPECT_EQ(medzera->geometry(), QRect(205, 44, 3, 377));
    EXPECT_EQ(medzera->palette().color(QPalette::Window), QColor(87, 153, 222));
    EXPECT_EQ(medzera->cursor().shape(), Qt::SplitHCursor);
    auto* obdlznik = najdi<QWidget>(QStringLiteral("Obdlznik"));
    // The rectangle shown during a drag waits hidden at the splitter's left edge, one pixel
    // narrower than the splitter.
    EXPECT_EQ(obdlznik->geometry(), QRect(205, 44, 2, 377));
    EXPECT_FALSE(obdlznik->isVisible());
    EXPECT_EQ(okno->medzera_x, 0);

    // Every label in the window text colour, the time box reaching the right edge.
    for (QLabel* l : okno->findChildren<QLabel*>())
        EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(0, 0, 128)) << l->objectName().toStdString();
    auto* cas = najdi<QWidget>(QStringLiteral("PicČas"));
    EXPECT_EQ(cas->x() + cas->width(), 453);
    EXPECT_EQ(cas->palette().color(QPalette::Window), QColor(87, 153, 222));
    EXPECT_FALSE(strip().prehrava);
    EXPECT_FALSE(strip().posuva);
    auto* timer = najdi<QTimer>(QStringLiteral("Timer1"));
    // The timer already runs when nothing is playing, firing four times a second.
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 250);
}

TEST_F(ExplorerTest, ThePlayerStripStartsWithItsReleasePictures) {
    spusti();
    struct Tlacidlo {
        const char* meno;
        int x;
        const char* kluc;
    };
    // Listed from left to right, which is not the order of the names: "Image3" stands before
    // "Image2". The buttons are 18 pixels wide and 20 apart, which leaves gaps of 2 pixels. Only
    // "Image1" starts with a picture whose key ends in 1.
    const Tlacidlo tlacidla[] = {{"Image1", 148, "play1"},
                                 {"Image3", 168, "pause2"},
                                 {"Image2", 188, "stop2"},
                                 {"Image4", 208, "prev2"},
                                 {"Image5", 228, "next2"}};
    for (const Tlacidlo& t : tlacidla) {
        auto* o = najdi<ImageControl>(QString::fromUtf8(t.meno));
        // A missing button ends the test here, before the pointer is used.
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->geometry(), QRect(t.x, 20, 18, 18)) << t.meno;
        EXPECT_EQ(o->imageKey(), QString::fromUtf8(t.kluc)) << t.meno;
    }
    EXPECT_EQ(najdi<QWidget>(QStringLiteral("PicHlas"))->geometry(), QRect(248, 20, 5, 21));
    EXPECT_EQ(najdi<QWidget>(QStringLiteral("PicProgres"))->geometry(), QRect(256, 36, 149, 5));
    EXPECT_EQ(najdi<QLabel>(QStringLiteral("lblnapis"))->geometry(), QRect(256, 20, 317, 12));
    // These positions are relative to the labels' parent widget; the second label is 12 pixels
    // below the first.
    EXPECT_EQ(najdi<QLabel>(QStringLiteral("lblušielčas"))->pos(), QPoint(4, 0));
    EXPECT_EQ(najdi<QLabel>(QStringLiteral("lblčas"))->pos(), QPoint(4, 12));
    // The full volume bar: every pixel painted red.
    const QImage hlas = najdi<QWidget>(QStringLiteral("PicHlas"))->grab().toImage();
    for (int y = 0; y < hlas.height(); ++y)
        for (int x = 0; x < hlas.width(); ++x)
            EXPECT_EQ(hlas.pixelColor(x, y), QColor(255, 0, 0)) << x << "," << y;
}

// Every tool tip the program's controls have, in one place.
TEST_F(ExplorerTest, TheControlsHaveTheirToolTips) {
    spusti();
    // Names and tips contain Slovak letters, so both are converted from UTF-8 below.
    const struct {
        const char* meno;
        const char* tip;
    } tipy[] = {
        {"Image1", "Prehrať"},
        {"Image2", "Stop"},
        {"Image3", "Pauza"},
        {"Image4", "Predchádzajúci"},
        {"Image5", "Nesledovný"},
        {"PicProgres", "Ukazovateľ priebehu"},
        {"PicHlas", "Hlasitosť"},
        {"lblušielčas", "Aktuálne prehrávaný čas"},
        {"lblčas", "Celkový čas titulu"},
    };
    for (const auto& t : tipy) {
        const auto* o = najdi<QWidget>(QString::fromUtf8(t.meno));
        ASSERT_NE(o, nullptr) << t.meno;
        EXPECT_EQ(o->toolTip(), QString::fromUtf8(t.tip)) << t.meno;
    }
}

// txtPath holds the folder listed at start-up; the other three start empty.
TEST_F(ExplorerTest, TheHiddenFieldsExist) {
    spusti();
    // All four fields are confirmed first, so the second loop can use the pointers it gets without
    // a check.
    for (const char* meno : {"txtodkaz", "txtPath", "txtsubor", "txtPrehladavaj"})
        ASSERT_NE(najdi<di3::ui::HiddenField>(QString::fromUtf8(meno)), nullptr) << meno;
    for (const char* meno : {"txtodkaz", "txtsubor", "txtPrehladavaj"})
        EXPECT_EQ(najdi<di3::ui::HiddenField>(QString::fromUtf8(meno))->text(), QString()) << meno;
}

// The drive list is set to E:; when it shows E: already, no change is signalled and the start-up
// runs the change handler itself.
TEST_F(ExplorerTest, TheStartDriveIsShownWhetherOrNotTheListAlreadyShowedIt) {
    // With "E" alone the list can show nothing but E:, so choosing it changes nothing; the other
    // two offer the same two drives named in a different order. The result must be the same for
    // all three.
    for (std::string_view pismena : {"CE", "E", "EC"}) {
        spusti({}, pismena);
        auto* disk = najdi<QComboBox>(QStringLiteral("Drive1"));
        // Only the start is compared, in lower case, because the entry may go on after the drive
        // letter.
        EXPECT_TRUE(disk->currentText().startsWith(QStringLiteral("e:"))) << pismena;
        EXPECT_EQ(disk->count(), int(pismena.size())) << pismena;
        EXPECT_TRUE(okno->zmena_disku) << pismena;
    }
}

// The window is skinned, laid out and on the screen before the start drive is chosen.
TEST_F(ExplorerTest, TheStartDriveIsChosenAfterTheWindowIsShown) {
    disky = std::make_unique<TempDrives>(std::initializer_list<std::string_view>{}, "CE");
    // Built here without spusti(), because the handler must be connected after the constructor has
    // made "Drive1" and before Form_Load() chooses the drive.
    okno = std::make_unique<di3::explorer::frmPrieskumnik>(disky->settings(), disky->fs());
    auto* disk = najdi<QComboBox>(QStringLiteral("Drive1"));
    bool videne = false;
    // The checks run inside the signal, so they see the window as it is at the moment the drive
    // changes: shown, at its final height of 442, with the list 240 wide and the title set.
    QObject::connect(disk, &QComboBox::currentIndexChanged, [&] {
        videne = true;
        EXPECT_TRUE(okno->isVisible());
        EXPECT_EQ(okno->height(), 442);
        EXPECT_EQ(najdi<QTreeWidget>(QStringLiteral("Tview"))->width(), 240);
        EXPECT_EQ(najdi<di3::ui::Zahlavie>(QStringLiteral("Zahlavie"))->text(), QStringLiteral(" DI3 vozavidavuv"));
    });
    okno->Form_Load();
    // Without this the test would pass even if the signal never came and none of the checks above
    // ran.
    EXPECT_TRUE(videne);
    EXPECT_TRUE(okno->zmena_disku);
}

} // namespace
