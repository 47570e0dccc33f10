#pragma once

#include <QString>

class QAbstractScrollArea;
class QComboBox;
class QMenu;

namespace di3::ui {

// The skin's look for the toolkit's own controls, in the palette's colours, so they sit with the skinned
// pictures. Style sheets go on the controls themselves, never on the whole program: a program-wide style
// sheet stops the palettes that the windows give their lists from reaching them.
void skinMenu(QMenu* ponuka);                  // a pop-up menu and its submenus
void skinDriveList(QComboBox* zoznam);       // the drive list
void skinScrollBars(QAbstractScrollArea* plocha); // the scroll bars of a tree or list

// The skin's font and selection colours for the whole program; call after the palette is set.
void setApplicationLook();

} // namespace di3::ui
