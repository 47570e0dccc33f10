/*
 * Defines the message box's shared values, empty and zero until written.
 */
#include "ui/message_box_values.h"

namespace di3::ui {

QString box_nadpis;
QString box_otazka;
QString box_tlacidla;
qint16 box_volba = 0;

} // namespace di3::ui
