#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace di3::ui {

// The status line of a list window: the visible line `lblbar` (fixed width, wraps at word breaks, regular
// Arial 8.25 pt) and its hidden, self-sizing twin `lblpokus` in the same font, which measures the text.
struct StatusLine {
    QLabel* lblbar;
    QLabel* lblpokus;
};
StatusLine makeStatusLine(QWidget* okno, QRect lblbar_geometry, QPoint lblpokus_position);

// Shows `text` in the status line: one line, or two when the text is wider than the window (measured with
// lblpokus from lblbar's left plus 5 px); the window's height then ends 3 px below lblbar.
void stavovy_riadok(QWidget* okno, const StatusLine& riadok, const QString& text);

} // namespace di3::ui
