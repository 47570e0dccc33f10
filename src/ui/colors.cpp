#include "ui/colors.h"

namespace di3::ui {

QColor qcolor(int cislo) {
    return QColor::fromRgb(core::farba(cislo).rgb());
}

QColor qcolor(core::FarbaPalety kto) {
    return qcolor(static_cast<int>(kto));
}

} // namespace di3::ui
