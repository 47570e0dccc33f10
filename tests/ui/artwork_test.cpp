/*
 * Checks the pictures drawn for the windows: every key gathered from four key lists plus one more
 * must give a visible picture, and each size must come out as asked. A helper measures how much of
 * a picture is drawn, so a blank pixmap of the right size still fails.
 */
#include "ui/artwork.h"
#include "ui/imagelists.h"

#include <gtest/gtest.h>

#include <QImage>

using namespace di3::ui;

namespace {

// Share of pixels that are not fully transparent.
double pokrytie(const QImage& img) {
    int plne = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            plne += qAlpha(img.pixel(x, y)) > 0;
    return double(plne) / (img.width() * img.height());
}

TEST(Artwork, EveryKeyTheWindowsUseHasAPicture) {
    QList<QStringView> kluce;
    for (QStringView k : ilistbtKeys)
        kluce << k;
    for (QStringView k : ilistKeys)
        kluce << k;
    for (QStringView k : scrollBarKeys)
        kluce << k;
    for (QStringView k : stopKeys)
        kluce << k;
    kluce << u"zahlavie";
    for (QStringView k : kluce) {
        const QString kluc = k.toString();
        // An assertion ends the whole test at the first key without a picture; the streamed key
        // tells which.
        ASSERT_TRUE(Artwork::ma(kluc)) << kluc.toStdString();
        const QImage img = Artwork::obrazok(kluc, QSize(16, 16)).toImage();
        ASSERT_EQ(img.size(), QSize(16, 16)) << kluc.toStdString();
        // Of 256 pixels, 52 or more must show: 51 / 256 is just under 0.2.
        EXPECT_GT(pokrytie(img), 0.2) << kluc.toStdString();
    }
}

TEST(Artwork, PicturesStretchToTheRequestedSizeAndUnknownKeysAreNull) {
    const QPixmap tlacidlo = Artwork::obrazok(QStringLiteral("buton1"), QSize(73, 21));
    EXPECT_EQ(tlacidlo.size(), QSize(73, 21));
    // Stretched, the button fills its whole rectangle up to its corners.
    const QImage img = tlacidlo.toImage();
    EXPECT_EQ(qAlpha(img.pixel(36, 0)), 255);
    EXPECT_EQ(qAlpha(img.pixel(72, 10)), 255);
    EXPECT_TRUE(Artwork::obrazok(QStringLiteral("neexistuje"), QSize(16, 16)).isNull());
    EXPECT_FALSE(Artwork::ma(QStringLiteral("neexistuje")));
    // At ratio 2.0, size() counts device pixels (30), the device-independent size stays 15.
    const QPixmap ostre = Artwork::obrazok(QStringLiteral("zavri1"), QSize(15, 15), 2.0);
    EXPECT_EQ(ostre.size(), QSize(30, 30));
    EXPECT_EQ(ostre.deviceIndependentSize(), QSizeF(15, 15));
}

} // namespace
