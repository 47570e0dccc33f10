#pragma once

#include <QString>
#include <QtGlobal>

namespace di3::ui {

// The message box's four shared values. A caller fills the first three before every showing (they keep
// their last values) and reads the answer afterwards.
extern QString box_nadpis;   // title
extern QString box_otazka;   // message; carriage returns start new lines
extern QString box_tlacidla; // button captions separated by ";"
extern qint16 box_volba;     // chosen button counted from 1; 0 when closed with the close image

} // namespace di3::ui
