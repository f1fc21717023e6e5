#pragma once

#include "platform/ColourContrast.h"

#include <QColor>
#include <QImage>

#include <algorithm>

namespace tvt {

// What a focus indicator adds to a picture: the pixels that the focus changed, how many of them
// stand at least kIndicatorContrast apart from what the same place shows without the focus (the
// background the indicator stands on), and the lowest contrast among them all.
struct FocusIndicator {
    int pixels = 0;
    int standingOut = 0;
    double lowestContrast = 0;
};

inline FocusIndicator focusIndicator(const QImage& unfocused, const QImage& focused)
{
    const QImage before = unfocused.convertToFormat(QImage::Format_RGB32);
    const QImage after = focused.convertToFormat(QImage::Format_RGB32);
    FocusIndicator indicator;
    indicator.lowestContrast = 21;
    if (before.size() != after.size())
        return {};
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) {
            const QRgb was = before.pixel(x, y);
            const QRgb is = after.pixel(x, y);
            if (was == is)
                continue;
            ++indicator.pixels;
            const double ratio = contrastRatio(
                Rgb{std::uint8_t(qRed(was)), std::uint8_t(qGreen(was)), std::uint8_t(qBlue(was))},
                Rgb{std::uint8_t(qRed(is)), std::uint8_t(qGreen(is)), std::uint8_t(qBlue(is))});
            indicator.lowestContrast = std::min(indicator.lowestContrast, ratio);
            if (ratio >= kIndicatorContrast)
                ++indicator.standingOut;
        }
    if (indicator.pixels == 0)
        indicator.lowestContrast = 0;
    return indicator;
}

} // namespace tvt
