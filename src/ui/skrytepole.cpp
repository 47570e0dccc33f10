/*
 * Keeps a named text and emits zmena only when a different text is set.
 */
#include "ui/skrytepole.h"

namespace di3::ui {

SkrytePole::SkrytePole(const QString& meno, QObject* parent)
    : QObject(parent) {
    setObjectName(meno);
}

void SkrytePole::setText(const QString& text) {
    if (text == text_)
        return;
    text_ = text;
    Q_EMIT zmena();
}

} // namespace di3::ui
