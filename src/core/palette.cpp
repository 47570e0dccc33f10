/*
 * Keeps a constant table of colour names and values, and a working copy that setSkinColours()
 * fills from it. Colour lookups read the copy, so they depend on that call; colourName() reads the
 * constant table and does not.
 */
#include "core/palette.h"

namespace di3::core {

namespace {

struct Polozka {
    const char* nazov;
    Farba hodnota;
};

// Rows must follow the order of FarbaPalety, since only position links them: farba_textu is 2, so
// it takes index 1, {0, 0, 128}.
constexpr std::array<Polozka, colourCount> skin{{
    {"farba_okna", {87, 153, 222}},
    {"farba_textu", {0, 0, 128}},
    {"farba_zahlavia", {0, 84, 186}},
    {"farba_nadpisu", {117, 179, 255}},
    {"farba_varovania", {255, 0, 0}},
    {"farba_zoznamu", {204, 207, 249}},
    {"farba_zoznamu_text", {0, 0, 0}},
    {"farba_ukazovatela", {255, 0, 0}},
    {"farba_pozadia_riadku", {255, 255, 255}},
    {"farba_riadku", {0, 0, 0}},
    {"farba_neplatneho", {255, 0, 0}},
    {"farba_playlistu", {0, 0, 128}},
    {"farba_posuvnika", {116, 175, 237}},
}};

// Written once at start-up on the GUI thread and only read afterwards.
std::array<Farba, colourCount> paleta{};

bool platne(int cislo) {
    return cislo >= 1 && cislo <= colourCount;
}

} // namespace

void setSkinColours() {
    for (int i = 0; i < colourCount; ++i)
        paleta[size_t(i)] = skin[size_t(i)].hodnota;
}

Farba farba(int cislo) {
    Q_ASSERT(platne(cislo));
    // Where Q_ASSERT is compiled out, 0 or 14 gives black instead of indexing outside the array.
    return platne(cislo) ? paleta[size_t(cislo - 1)] : Farba{};
}

Farba farba(FarbaPalety kto) {
    return farba(static_cast<int>(kto));
}

const char* colourName(int cislo) {
    return platne(cislo) ? skin[size_t(cislo - 1)].nazov : "";
}

} // namespace di3::core
