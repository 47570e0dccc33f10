#pragma once

#include <QIcon>

namespace di3::ui {

// The program's icon (the one the desktop entry names), drawn at the sizes task bars and window lists ask
// for, so that every window carries it without an icon theme or an image plug-in.
QIcon programIcon();

} // namespace di3::ui
