/*
 * Checks how PathLabel divides a path between its lines: after a backslash or a space where there
 * is one, otherwise inside the name. Most checks read the result from lines(); the last one
 * renders the label and looks for drawn pixels.
 */
#include "ui/fonts.h"
#include "ui/path_label.h"

#include <gtest/gtest.h>

#include <QImage>

using namespace Qt::StringLiterals;

namespace {

// Two lines of Arial 8.25 pt, 246 wide: the information window's location.
struct Stitok {
    Stitok() {
        l.setFont(di3::ui::arial(di3::ui::px8p25));
        l.setGeometry(0, 0, 246, 26);
    }
    di3::ui::PathLabel l;
};

TEST(PathLabel, BreaksAfterAFolderOrASpace) {
    // An underscore is no place to break, so the second path breaks after its last folder that
    // fits. In the third, the space after the dash comes later than that backslash and wins.
    const struct {
        QString cesta;
        QStringList riadky;
    } pripady[] = {
        {u"E:\\Rock\\a.mp3"_s, {u"E:\\Rock\\a.mp3"_s}},
        {u"E:\\Hudba\\Slovenská_hudba\\Elán\\Najväčšie_hity_všetkých_čias\\01.mp3"_s,
         {u"E:\\Hudba\\Slovenská_hudba\\Elán\\"_s, u"Najväčšie_hity_všetkých_čias\\01.mp3"_s}},
        {u"E:\\Hudba\\Slovenská hudba osemdesiatych\\Elán - Najväčšie hity\\01.mp3"_s,
         {u"E:\\Hudba\\Slovenská hudba osemdesiatych\\Elán - "_s, u"Najväčšie hity\\01.mp3"_s}},
    };
    for (const auto& p : pripady) {
        Stitok s;
        s.l.setText(p.cesta);
        EXPECT_EQ(s.l.lines(), p.riadky) << p.cesta.toStdString();
    }
}

TEST(PathLabel, ANameLongerThanTheLinesFillsThemToTheirEnds) {
    Stitok s;
    const QString cesta = u"E:\\Hudba\\Slovenská_hudba\\"_s + QString(70, u'x') + u".mp3"_s;
    s.l.setText(cesta);
    const QStringList riadky = s.l.lines();
    ASSERT_GE(riadky.size(), 2);
    // The first two lines joined must be the start of the path, so no character is lost at a
    // break.
    EXPECT_TRUE(cesta.startsWith(riadky[0] + riadky[1]));
    for (const QString& r : riadky.first(2))
        EXPECT_GT(s.l.fontMetrics().horizontalAdvance(r), 236) << r.toStdString();

    // And it is drawn so: both lines carry ink out to the right.
    QImage obraz(s.l.size(), QImage::Format_ARGB32);
    obraz.fill(Qt::transparent);
    s.l.render(&obraz, {}, {}, QWidget::RenderFlags());
    // Tells whether rows y0 to y1 - 1 have a drawn pixel from x 220 on. The image starts
    // transparent and the empty render flags leave out the window background.
    const auto atrament = [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = 220; x < obraz.width(); ++x)
                if (qAlpha(obraz.pixel(x, y)) > 0)
                    return true;
        return false;
    };
    EXPECT_TRUE(atrament(0, 12));
    EXPECT_TRUE(atrament(12, 26));
}

} // namespace
