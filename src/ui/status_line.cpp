/*
 * Creates the pair of labels and fits the line and its window to each new text, using the hidden
 * label's unwrapped size as the measure.
 */
#include "ui/status_line.h"

#include "ui/controls.h"
#include "ui/fonts.h"

#include <QLabel>
#include <QWidget>

namespace di3::ui {

StatusLine makeStatusLine(QWidget* okno, QRect lblbar_geometry, QPoint lblpokus_position) {
    QLabel* lblbar = makeLabel(okno, QStringLiteral("lblbar"), lblbar_geometry.topLeft(), arial(px8p25));
    lblbar->resize(lblbar_geometry.size());
    lblbar->setWordWrap(true);
    lblbar->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QLabel* lblpokus = makeLabel(okno, QStringLiteral("lblpokus"), lblpokus_position, lblbar->font());
    lblpokus->hide();
    return {lblbar, lblpokus};
}

void stavovy_riadok(QWidget* okno, const StatusLine& riadok, const QString& text) {
    riadok.lblbar->setText(text);
    riadok.lblpokus->setText(text);
    riadok.lblpokus->adjustSize();
    // Valid only after adjustSize(), when the twin is exactly one line high.
    const int line = riadok.lblpokus->height();
    // With lblbar at x = 4 in a window 308 wide, a text of 300 gives 309 and takes two lines; 299
    // gives 308 and still fits on one.
    const bool twoLines = riadok.lblpokus->width() + riadok.lblbar->x() + 5 > okno->width();
    riadok.lblbar->resize(riadok.lblbar->width(), twoLines ? 2 * line : line);
    okno->resize(okno->width(), riadok.lblbar->y() + riadok.lblbar->height() + 3);
}

} // namespace di3::ui
