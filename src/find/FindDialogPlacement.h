#pragma once

#include "platform/ScreenFit.h"
#include "platform/Twips.h"
#include "platform/TwipsRect.h"

namespace tvt {

// The whole find dialog, frame included, in screen pixels.
using FindDialogPlacement = PixelRect;

inline constexpr double kFindDialogOuterWidthTwips = 4095;
inline constexpr double kFindDialogOuterHeightTwips = 1845;

// Where the find dialog goes on each activation: its right edge on the viewer's right edge, its
// top 1845 twips below the viewer's top, 4095 x 1845 twips in all. The screen's twips per pixel
// are taken in single precision; each figure is rounded to a whole pixel, halves to even.
FindDialogPlacement findDialogPlacement(const TwipsRect& ownerOuterTwips, const TwipsScale& screen);

} // namespace tvt
