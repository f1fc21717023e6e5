#pragma once

#include <cstdint>
#include <span>

namespace tvt {

// A colour as it is shown: 8 bits each of red, green and blue.
struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend constexpr bool operator==(Rgb, Rgb) = default;
};

// How far apart two colours must stand for text to be read (4.5:1) and for a mark that is not
// text, such as a focus indicator, to be seen (3:1), as the web's accessibility guidelines
// measure it.
inline constexpr double kTextContrast = 4.5;
inline constexpr double kIndicatorContrast = 3.0;

// Whether the desktop's palette is light (dark text on a light window) or dark.
enum class PaletteTone { Light, Dark };

// Relative luminance: 0 for black, 1 for white, from the sRGB channels.
double relativeLuminance(Rgb colour);

// (L1 + 0.05) / (L2 + 0.05) of the lighter and the darker colour: 1 for two equal colours, 21
// for black and white. The order of the two does not matter.
double contrastRatio(Rgb first, Rgb second);

// A palette whose window text is lighter than its window is dark.
PaletteTone paletteTone(Rgb window, Rgb windowText);

// The first of the candidates that stands at least minimum apart from background; when none
// does, the one that stands farthest apart (the first of equals). Background itself when there
// is no candidate.
Rgb firstContrasting(Rgb background, std::span<const Rgb> candidates, double minimum);

// The same over a background of several colours (a gradient, a face a style has drawn): the
// first candidate that stands at least minimum apart from every one of them; when none does, the
// one whose nearest background colour stands farthest apart. The first background colour when
// there is no candidate.
Rgb firstContrasting(std::span<const Rgb> backgrounds, std::span<const Rgb> candidates,
                     double minimum);

// The colour to draw text in where the layout fixes its colour: that colour, unless the palette
// is dark and the colour would stand under kTextContrast apart from its background; then the
// palette's own colours are tried, in the order given, as firstContrasting tries them (the
// layout's colour stays where none of them does better). Under a light palette the layout's
// colour always stays, as the layout was drawn for one.
Rgb readableColour(Rgb fixed, Rgb background, PaletteTone tone,
                   std::span<const Rgb> paletteColours);

} // namespace tvt
