// The status line of the list windows: a text wider than the window takes two lines and makes the window
// one line taller; a short one brings it back.
#include "ui/status_line.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QWidget>

namespace {

using di3::ui::StatusLine;

TEST(StatusLine, AWideTextTakesTwoLinesAndTheWindowFollows) {
    QWidget okno;
    okno.resize(320, 373);
    const StatusLine riadok = di3::ui::makeStatusLine(&okno, QRect(4, 356, 311, 14), QPoint(272, 32));
    EXPECT_TRUE(riadok.lblpokus->isHidden());
    EXPECT_EQ(riadok.lblpokus->font(), riadok.lblbar->font());

    di3::ui::stavovy_riadok(&okno, riadok, QStringLiteral("E:\\Rock\\a.mp3"));
    const int line = riadok.lblpokus->height();
    ASSERT_GT(line, 0);
    EXPECT_EQ(riadok.lblbar->text(), QStringLiteral("E:\\Rock\\a.mp3"));
    EXPECT_EQ(riadok.lblbar->height(), line);
    EXPECT_EQ(okno.height(), 356 + line + 3);

    const QString dlha = QStringLiteral("E:\\Hudba\\") + QStringLiteral("Veľmi dlhý názov albumu ").repeated(4) +
                         QStringLiteral("\\skladba.mp3");
    di3::ui::stavovy_riadok(&okno, riadok, dlha);
    EXPECT_GT(riadok.lblpokus->width() + 4 + 5, 320);
    EXPECT_EQ(riadok.lblbar->height(), 2 * line);
    EXPECT_EQ(okno.height(), 356 + 2 * line + 3);
    EXPECT_EQ(okno.width(), 320);

    di3::ui::stavovy_riadok(&okno, riadok, QStringLiteral("E:\\b.mp3"));
    EXPECT_EQ(riadok.lblbar->height(), line);
    EXPECT_EQ(okno.height(), 356 + line + 3);
}

} // namespace
