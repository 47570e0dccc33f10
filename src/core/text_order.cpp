/*
 * Builds each collator from a fixed Slovak locale, whatever the system's own locale.
 */
#include "core/text_order.h"

#include <QLocale>

namespace di3::core {

QCollator textCollator() {
    QCollator c{QLocale(QLocale::Slovak, QLocale::Slovakia)};
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
}

} // namespace di3::core
