#include "find/FindDialogPlacement.h"

namespace tvt {

namespace {

// The round trip goes through memory: GCC 12 at -O2 drops a pair of double-to-float-to-double
// conversions that it vectorises together, and the figures came out in double precision.
double singlePrecision(double value)
{
    const volatile float single = static_cast<float>(value);
    return single;
}

} // namespace

FindDialogPlacement findDialogPlacement(const TwipsRect& ownerOuterTwips, const TwipsScale& screen)
{
    const TwipsScale single(singlePrecision(screen.twipsPerPixelX()),
                            singlePrecision(screen.twipsPerPixelY()));
    const TwipsRect& owner = ownerOuterTwips;
    return {single.toPixelsX(owner.left + owner.width - kFindDialogOuterWidthTwips),
            single.toPixelsY(owner.top + kFindDialogOuterHeightTwips),
            single.toPixelsX(kFindDialogOuterWidthTwips),
            single.toPixelsY(kFindDialogOuterHeightTwips)};
}

} // namespace tvt
