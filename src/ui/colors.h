#pragma once

#include "core/palette.h"

#include <QColor>

namespace di3::ui {

// The skin palette as QColor, for the widgets.
QColor qcolor(core::FarbaPalety kto);
QColor qcolor(int cislo);

} // namespace di3::ui
