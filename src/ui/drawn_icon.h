#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>

#include <functional>

namespace di3::ui {

// An icon of square pictures at the given sides, each drawn by `draw` only when it is first asked for and
// kept: a window system asks only for the sizes it shows. Every mode but Disabled shows the same picture
// (the toolkit's tinted selected look would grey the pictures' colours); Disabled is the style's greyed
// form of it, as for an icon of fixed pictures. A size between two sides gets the largest that fits.
QIcon drawnIcon(QList<int> sides, std::function<QPixmap(int side)> draw);

} // namespace di3::ui
