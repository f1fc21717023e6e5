#include "platform/widgets/PaletteContrast.h"

#include <array>
#include <vector>

namespace tvt {

Rgb toRgb(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return {std::uint8_t(rgb.red()), std::uint8_t(rgb.green()), std::uint8_t(rgb.blue())};
}

QColor toQColor(Rgb colour) { return QColor(colour.red, colour.green, colour.blue); }

PaletteTone paletteTone(const QPalette& palette)
{
    return paletteTone(toRgb(palette.color(QPalette::Active, QPalette::Window)),
                       toRgb(palette.color(QPalette::Active, QPalette::WindowText)));
}

QColor readableColour(const QColor& colour, const QColor& background, const QPalette& palette,
                      std::initializer_list<QPalette::ColorRole> roles)
{
    std::vector<Rgb> candidates;
    for (const QPalette::ColorRole role : roles)
        candidates.push_back(toRgb(palette.color(QPalette::Active, role)));
    const Rgb chosen =
        readableColour(toRgb(colour), toRgb(background), paletteTone(palette), candidates);
    // The layout's own colour stays exactly as it was given where it is kept.
    return chosen == toRgb(colour) ? colour : toQColor(chosen);
}

QColor focusIndicatorColour(const QColor& background, const QPalette& palette)
{
    const Rgb colour = toRgb(background);
    return focusIndicatorColour(std::span<const Rgb>(&colour, 1), palette);
}

QColor focusIndicatorColour(std::span<const Rgb> background, const QPalette& palette)
{
    const std::array<Rgb, 4> candidates{
        toRgb(palette.color(QPalette::Active, QPalette::WindowText)),
        toRgb(palette.color(QPalette::Active, QPalette::ButtonText)),
        Rgb{0, 0, 0},
        Rgb{255, 255, 255},
    };
    return toQColor(firstContrasting(background, candidates, kIndicatorContrast));
}

} // namespace tvt
