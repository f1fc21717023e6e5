#include "platform/ColourContrast.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace tvt {
namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlue{0, 0, 255};
// The window, button face and link of qt6ct's "darker" scheme, and a light grey for text.
constexpr Rgb kDarkWindow{0x22, 0x20, 0x20};
constexpr Rgb kDarkButton{0x42, 0x42, 0x45};
constexpr Rgb kDarkText{0xE7, 0xE4, 0xE0};
constexpr Rgb kDarkLink{0x09, 0x86, 0xD3};
// Fusion's light window.
constexpr Rgb kLightWindow{0xEF, 0xEF, 0xEF};

TEST(ColourContrastTest, RatiosAreTheGuidelinesOnes)
{
    struct Case {
        Rgb first;
        Rgb second;
        double ratio;
    };
    // Published pairs: black on white is the most there is, #767676 the lightest grey that
    // still reads on white and #777777 the first that does not.
    const std::vector<Case> cases{
        {kBlack, kWhite, 21.0},
        {kWhite, kBlack, 21.0},
        {kBlue, kBlue, 1.0},
        {Rgb{0x76, 0x76, 0x76}, kWhite, 4.54},
        {Rgb{0x77, 0x77, 0x77}, kWhite, 4.48},
        {kBlue, kWhite, 8.59},
        {kBlack, kDarkWindow, 1.30},
        {kBlue, kDarkButton, 1.17},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(contrastRatio(c.first, c.second), c.ratio, 0.005)
            << int(c.first.red) << "," << int(c.first.green) << "," << int(c.first.blue);
    EXPECT_DOUBLE_EQ(relativeLuminance(kBlack), 0.0);
    EXPECT_DOUBLE_EQ(relativeLuminance(kWhite), 1.0);
}

TEST(ColourContrastTest, APaletteIsDarkWhereItsTextIsLighterThanItsWindow)
{
    EXPECT_EQ(paletteTone(kLightWindow, kBlack), PaletteTone::Light);
    EXPECT_EQ(paletteTone(kDarkWindow, kDarkText), PaletteTone::Dark);
    EXPECT_EQ(paletteTone(kWhite, kWhite), PaletteTone::Light);
}

TEST(ColourContrastTest, AFixedColourGivesWayOnlyWhereADarkPaletteMakesItHardToRead)
{
    struct Case {
        const char* what;
        Rgb fixed;
        Rgb background;
        PaletteTone tone;
        std::vector<Rgb> palette;
        Rgb expected;
    };
    const std::vector<Case> cases{
        {"black on a light window stays",
         kBlack,
         kLightWindow,
         PaletteTone::Light,
         {kBlack},
         kBlack},
        {"a light palette keeps even a faint colour",
         Rgb{0xC0, 0xC0, 0xFF},
         kWhite,
         PaletteTone::Light,
         {kBlack},
         Rgb{0xC0, 0xC0, 0xFF}},
        {"black on a dark window gives way to the palette's text",
         kBlack,
         kDarkWindow,
         PaletteTone::Dark,
         {kDarkText},
         kDarkText},
        {"blue on a dark button face: the palette's link is too faint, its text reads",
         kBlue,
         kDarkButton,
         PaletteTone::Dark,
         {kDarkLink, kWhite},
         kWhite},
        {"the first palette colour that reads wins",
         kBlue,
         kDarkButton,
         PaletteTone::Dark,
         {kDarkText, kWhite},
         kDarkText},
        {"a fixed colour that reads on a dark palette stays",
         kWhite,
         kDarkWindow,
         PaletteTone::Dark,
         {kDarkText},
         kWhite},
        {"none reads: the farthest apart of the palette's",
         kBlack,
         kDarkButton,
         PaletteTone::Dark,
         {kDarkButton, kDarkLink},
         kDarkLink},
        {"none does better than the fixed colour: it stays",
         Rgb{0x80, 0x80, 0xFF},
         kDarkButton,
         PaletteTone::Dark,
         {kDarkLink},
         Rgb{0x80, 0x80, 0xFF}},
        {"no palette colour to take", kBlack, kDarkWindow, PaletteTone::Dark, {}, kBlack},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readableColour(c.fixed, c.background, c.tone, c.palette), c.expected) << c.what;
}

TEST(ColourContrastTest, FirstContrastingTakesTheFirstThatStandsFarEnoughApart)
{
    const std::array<Rgb, 3> candidates{kDarkLink, kDarkText, kWhite};
    EXPECT_EQ(firstContrasting(kDarkButton, candidates, kIndicatorContrast), kDarkText);
    EXPECT_EQ(firstContrasting(kDarkButton, candidates, 2.5), kDarkLink);
    EXPECT_EQ(firstContrasting(kDarkButton, candidates, 30.0), kWhite);
    EXPECT_EQ(firstContrasting(kDarkButton, std::span<const Rgb>{}, 3.0), kDarkButton);
}

// Over a background of several colours a candidate must stand apart from each of them.
TEST(ColourContrastTest, OverSeveralBackgroundColoursTheNearestCounts)
{
    struct Case {
        const char* what;
        std::vector<Rgb> backgrounds;
        std::vector<Rgb> candidates;
        double minimum;
        Rgb expected;
    };
    const std::vector<Case> cases{
        {"white stands out from both greys",
         {kDarkButton, kDarkWindow},
         {kWhite, kBlack},
         kIndicatorContrast,
         kWhite},
        {"white does not from the light part",
         {kDarkButton, kLightWindow},
         {kWhite, kBlack},
         kIndicatorContrast,
         kBlack},
        {"the dark palette's link stands out from black and white",
         {kBlack, kWhite},
         {kDarkLink, kWhite},
         kIndicatorContrast,
         kDarkLink},
        {"no text reads on black and white: the one farthest from its nearest",
         {kBlack, kWhite},
         {kDarkLink, Rgb{0x77, 0x77, 0x77}, kWhite},
         kTextContrast,
         Rgb{0x77, 0x77, 0x77}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(firstContrasting(c.backgrounds, c.candidates, c.minimum), c.expected) << c.what;
}

} // namespace
} // namespace tvt
