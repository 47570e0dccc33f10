#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace di3::explorer {

// The windows the explorer opens but cannot name: the search window ("frmhladanie"), the playlist editor
// ("frmplejlist") and the file information window ("frminfo") live in folders above the explorer's.
// Each is made by the maker registered under its window name (the program registers them at start-up);
// a request for a window without a maker opens nothing.
using VyrobcaOkna = std::function<QWidget*(QWidget* vlastnik)>;

void zaregistruj_vyrobcu(const QString& meno, VyrobcaOkna vyrobca);
void zrus_vyrobcu(const QString& meno);

// A new, loaded (not yet shown) window made by the maker of `meno`, or nullptr.
QWidget* vyrob_okno(const QString& meno, QWidget* vlastnik);

} // namespace di3::explorer
