/*
 * Checks the colours that the core start-up sets: each has a number counted from 1, a name and an
 * RGB value, and a number outside the range has an empty name.
 */
#include "core/media.h"
#include "core/palette.h"
#include "ui/colors.h"

#include <gtest/gtest.h>

namespace {

TEST(Palette, ThirteenNamedColoursSetAtStartUp) {
    struct Farba {
        const char* nazov;
        int r, g, b;
    };
    const Farba farby[] = {
        {"farba_okna", 87, 153, 222},       {"farba_textu", 0, 0, 128},       {"farba_zahlavia", 0, 84, 186},
        {"farba_nadpisu", 117, 179, 255},   {"farba_varovania", 255, 0, 0},   {"farba_zoznamu", 204, 207, 249},
        {"farba_zoznamu_text", 0, 0, 0},    {"farba_ukazovatela", 255, 0, 0}, {"farba_pozadia_riadku", 255, 255, 255},
        {"farba_riadku", 0, 0, 0},          {"farba_neplatneho", 255, 0, 0},  {"farba_playlistu", 0, 0, 128},
        {"farba_posuvnika", 116, 175, 237},
    };
    // A second start-up resets the palette to the same values.
    for (int kolo = 0; kolo < 2; ++kolo) {
        di3::core::inicializacia();
        for (int i = 1; i <= di3::core::colourCount; ++i) {
            // Colours count from 1 and the table from 0, so colour 13 is farby[12]. A colour added
            // to the core needs a row here, or the loop reads past the table.
            const Farba& f = farby[i - 1];
            EXPECT_STREQ(di3::core::colourName(i), f.nazov);
            EXPECT_EQ(di3::ui::qcolor(i), QColor(f.r, f.g, f.b)) << f.nazov;
        }
    }
    // The enumerator must lead to the same colour as its number, here the last one.
    EXPECT_EQ(di3::ui::qcolor(di3::core::FarbaPalety::farba_posuvnika), QColor(116, 175, 237));
    EXPECT_STREQ(di3::core::colourName(0), "");
    EXPECT_STREQ(di3::core::colourName(14), "");
}

} // namespace
