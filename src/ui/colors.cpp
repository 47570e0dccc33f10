/*
 * Turns entries of the core palette into QColor at the time of the call; a list keeps the colours
 * it was given until setListColours runs on it again.
 */
#include "ui/colors.h"

#include <QPalette>
#include <QWidget>

namespace di3::ui {

QColor qcolor(int cislo) {
    return QColor::fromRgb(core::farba(cislo).rgb());
}

QColor qcolor(core::FarbaPalety kto) {
    return qcolor(static_cast<int>(kto));
}

void setListColours(QWidget* list) {
    QPalette pal = list->palette();
    pal.setColor(QPalette::Base, qcolor(core::FarbaPalety::farba_zoznamu));
    pal.setColor(QPalette::Text, qcolor(core::FarbaPalety::farba_zoznamu_text));
    list->setPalette(pal);
}

} // namespace di3::ui
