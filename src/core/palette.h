#pragma once

#include <QtGlobal>
#include <array>

namespace di3::core {

// One colour of the skin palette as plain RGB, so the core needs nothing from QtGui.
struct Farba {
    quint8 r = 0;
    quint8 g = 0;
    quint8 b = 0;
    constexpr quint32 rgb() const { return 0xff000000u | (quint32(r) << 16) | (quint32(g) << 8) | b; }
    friend constexpr bool operator==(const Farba&, const Farba&) = default;
};

// The thirteen skin colours, numbered 1..13. Set by setSkinColours() at start-up, read by every window.
enum class FarbaPalety : int {
    farba_okna = 1,
    farba_textu,
    farba_zahlavia,
    farba_nadpisu,
    farba_varovania,
    farba_zoznamu,
    farba_zoznamu_text,
    farba_ukazovatela,
    farba_pozadia_riadku,
    farba_riadku,
    farba_neplatneho,
    farba_playlistu,
    farba_posuvnika,
};

inline constexpr int colourCount = 13;

// Sets all thirteen colours to the skin's values; running it again resets them to the same values.
void setSkinColours();

// The colour with number 1..13 (all black until setSkinColours() has run).
Farba farba(int cislo);
Farba farba(FarbaPalety kto);

// The name of colour 1..13, e.g. "farba_okna"; empty for numbers out of range.
const char* colourName(int cislo);

} // namespace di3::core
