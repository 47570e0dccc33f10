/*
 * Keeps a string and signals each real change, after the new value is stored.
 */
#include "ui/hidden_field.h"

namespace di3::ui {

HiddenField::HiddenField(const QString& meno, QObject* parent)
    : QObject(parent) {
    setObjectName(meno);
}

void HiddenField::setText(const QString& text) {
    if (text == text_)
        return;
    text_ = text;
    Q_EMIT zmena();
}

} // namespace di3::ui
