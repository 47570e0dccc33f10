/*
 * Builds fonts sized in pixels, with a sans-serif hint for systems lacking Arial.
 */
#include "ui/fonts.h"

namespace di3::ui {

QFont arial(int pixely, bool tucne) {
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixely);
    f.setBold(tucne);
    return f;
}

} // namespace di3::ui
