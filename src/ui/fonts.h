#pragma once

#include <QFont>

namespace di3::ui {

// Arial (Liberation Sans here) at a pixel size; the layouts are in pixels at 96 DPI,
// so 8.25 pt is 11 px, 9.75 pt 13 px, 6.75 pt 9 px and 21.75 pt 29 px.
QFont arial(int pixely, bool tucne = false);

inline constexpr int px8p25 = 11;
inline constexpr int px9p75 = 13;
inline constexpr int px6p75 = 9;
inline constexpr int px21p75 = 29;

} // namespace di3::ui
