#pragma once

#include "core/palette.h"

#include <QColor>

class QWidget;

namespace di3::ui {

// The skin palette as QColor, for the widgets.
QColor qcolor(core::FarbaPalety kto);
QColor qcolor(int cislo);

// The skin's list background and text colours on a tree or list.
void setListColours(QWidget* list);

} // namespace di3::ui
