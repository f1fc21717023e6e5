#include "find/FindDialogPlacement.h"

namespace tvt {

FindDialogPlacement findDialogPlacement(const TwipsRect& ownerOuterTwips, const TwipsScale& screen)
{
    const TwipsScale single(static_cast<float>(screen.twipsPerPixelX()),
                            static_cast<float>(screen.twipsPerPixelY()));
    const TwipsRect& owner = ownerOuterTwips;
    return {single.toPixelsX(owner.left + owner.width - kFindDialogOuterWidthTwips),
            single.toPixelsY(owner.top + kFindDialogOuterHeightTwips),
            single.toPixelsX(kFindDialogOuterWidthTwips),
            single.toPixelsY(kFindDialogOuterHeightTwips)};
}

} // namespace tvt
