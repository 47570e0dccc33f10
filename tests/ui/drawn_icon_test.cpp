/*
 * Checks an icon that draws its pictures on demand, by a callback given the side in pixels. The
 * callback records each call, so the tests can see when a picture is drawn and that it is kept for
 * later requests and copies.
 */
#include "ui/drawn_icon.h"

#include <gtest/gtest.h>

#include <QImage>

using namespace di3::ui;

namespace {

// An icon whose pictures are filled with one colour and count their drawings.
QIcon countingIcon(QList<int>& drawnSides) {
    // The icon keeps this reference and draws later, so the list must outlive it.
    return drawnIcon({32, 16}, [&drawnSides](int side) {
        drawnSides.append(side);
        QPixmap pixmap(side, side);
        pixmap.fill(QColor(200, 30, 30));
        return pixmap;
    });
}

TEST(DrawnIcon, DrawsEachSideOnceWhenFirstAskedAndFitsOtherSizes) {
    QList<int> drawn;
    const QIcon icon = countingIcon(drawn);
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}}));
    EXPECT_TRUE(drawn.isEmpty());
    struct Case {
        QSize asked;
        QSize got;
    };
    // The smaller dimension decides: 24 and 32x20 take the largest side that fits, 16, while 8
    // gets the smallest there is.
    for (const Case& c : {Case{{16, 16}, {16, 16}}, Case{{24, 24}, {16, 16}}, Case{{48, 48}, {32, 32}},
                          Case{{8, 8}, {16, 16}}, Case{{32, 20}, {16, 16}}}) {
        EXPECT_EQ(icon.actualSize(c.asked), c.got);
        EXPECT_EQ(icon.pixmap(c.asked).size(), c.got) << c.asked.width() << "x" << c.asked.height();
    }
    const QIcon copy = icon; // copies share the pictures drawn
    EXPECT_EQ(copy.pixmap(QSize(32, 32), QIcon::Active).size(), QSize(32, 32));
    // Two drawings served every request, listed in order of first use.
    EXPECT_EQ(drawn, (QList<int>{16, 32}));
}

TEST(DrawnIcon, SelectedIsThePictureItselfAndDisabledIsGreyed) {
    QList<int> drawn;
    const QIcon icon = countingIcon(drawn);
    const QImage normal = icon.pixmap(QSize(16, 16)).toImage();
    EXPECT_EQ(icon.pixmap(QSize(16, 16), QIcon::Selected).toImage(), normal);
    const QColor disabled = icon.pixmap(QSize(16, 16), QIcon::Disabled).toImage().pixelColor(8, 8);
    EXPECT_NE(disabled, normal.pixelColor(8, 8));
    EXPECT_LT(disabled.saturation(), normal.pixelColor(8, 8).saturation());
}

} // namespace
