/*
 * Defines the strings shared by all drags, empty until a source fills them.
 */
#include "ui/drag_context.h"

namespace di3::ui {

QString tahane_z_okna;
QString tahane_z_prvku;
QString tahany_kluc;

} // namespace di3::ui
