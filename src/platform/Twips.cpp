#include "platform/Twips.h"

#include <cfenv>
#include <cmath>

namespace tvt {

namespace {

int roundHalfEven(double value)
{
    // nearbyint follows the current rounding mode, which is round-to-nearest-even by default.
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(previous);
    return static_cast<int>(rounded);
}

} // namespace

TwipsScale TwipsScale::fromDotsPerInch(double dpiX, double dpiY)
{
    if (dpiX <= 0.0 || dpiY <= 0.0)
        return {};
    return {kTwipsPerInch / dpiX, kTwipsPerInch / dpiY};
}

int TwipsScale::toPixelsX(double twips) const { return roundHalfEven(twips / m_perPixelX); }
int TwipsScale::toPixelsY(double twips) const { return roundHalfEven(twips / m_perPixelY); }

} // namespace tvt
