#pragma once

#include <cmath>

namespace di3::ui {

// The nearest integer, halves to the even neighbour (the rounding every layout rule of the skin uses).
inline int roundToInt(double x) {
    return static_cast<int>(std::nearbyint(x));
}

} // namespace di3::ui
