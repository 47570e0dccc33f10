#pragma once

#include <QString>

namespace di3::ui {

// The skin's look for the toolkit's own controls (pop-up menus, drive list, tree frames and their scroll
// bars), in the palette's colours, so they sit with the skinned pictures.
QString styl_skinu();

// Applies styl_skinu() and the skin's font to the whole program; call after the palette is set.
void nastav_styl_aplikacie();

} // namespace di3::ui
