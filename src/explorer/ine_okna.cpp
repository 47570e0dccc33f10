/*
 * Keeps one maker per window name in a shared table, so that a window can be made knowing only its
 * name.
 */
#include "explorer/ine_okna.h"

#include <QHash>

namespace di3::explorer {

namespace {

// Created at the first call, so registering works even during static initialisation.
QHash<QString, VyrobcaOkna>& vyrobcovia() {
    static QHash<QString, VyrobcaOkna> v;
    return v;
}

} // namespace

// Registering a name again replaces its earlier maker.
void zaregistruj_vyrobcu(const QString& meno, VyrobcaOkna vyrobca) { vyrobcovia().insert(meno, std::move(vyrobca)); }

void zrus_vyrobcu(const QString& meno) { vyrobcovia().remove(meno); }

QWidget* vyrob_okno(const QString& meno, QWidget* vlastnik) {
    const auto it = vyrobcovia().constFind(meno);
    return it == vyrobcovia().cend() || !*it ? nullptr : (*it)(vlastnik);
}

} // namespace di3::explorer
