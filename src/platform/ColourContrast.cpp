#include "platform/ColourContrast.h"

#include <algorithm>
#include <cmath>

namespace tvt {

namespace {

// One sRGB channel, 0 to 255, as linear light from 0 to 1.
double linearChannel(std::uint8_t channel)
{
    const double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

} // namespace

double relativeLuminance(Rgb colour)
{
    return 0.2126 * linearChannel(colour.red) + 0.7152 * linearChannel(colour.green) +
           0.0722 * linearChannel(colour.blue);
}

double contrastRatio(Rgb first, Rgb second)
{
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    const double lighter = a > b ? a : b;
    const double darker = a > b ? b : a;
    return (lighter + 0.05) / (darker + 0.05);
}

PaletteTone paletteTone(Rgb window, Rgb windowText)
{
    return relativeLuminance(windowText) > relativeLuminance(window) ? PaletteTone::Dark
                                                                     : PaletteTone::Light;
}

Rgb firstContrasting(Rgb background, std::span<const Rgb> candidates, double minimum)
{
    return firstContrasting(std::span<const Rgb>(&background, 1), candidates, minimum);
}

Rgb firstContrasting(std::span<const Rgb> backgrounds, std::span<const Rgb> candidates,
                     double minimum)
{
    Rgb best = backgrounds.empty() ? Rgb{} : backgrounds.front();
    double bestRatio = 0;
    for (const Rgb candidate : candidates) {
        double nearest = 21;
        for (const Rgb background : backgrounds)
            nearest = std::min(nearest, contrastRatio(candidate, background));
        if (nearest >= minimum)
            return candidate;
        if (nearest > bestRatio) {
            best = candidate;
            bestRatio = nearest;
        }
    }
    return best;
}

Rgb readableColour(Rgb fixed, Rgb background, PaletteTone tone, std::span<const Rgb> paletteColours)
{
    if (tone == PaletteTone::Light || paletteColours.empty() ||
        contrastRatio(fixed, background) >= kTextContrast)
        return fixed;
    const Rgb chosen = firstContrasting(background, paletteColours, kTextContrast);
    // No palette colour does better than the layout's own: it stays.
    return contrastRatio(chosen, background) > contrastRatio(fixed, background) ? chosen : fixed;
}

} // namespace tvt
