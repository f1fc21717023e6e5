#include "platform/ScreenFit.h"

#include <algorithm>

namespace tvt {

namespace {

int fitAlong(int position, int size, int areaStart, int areaSize)
{
    if (size >= areaSize)
        return areaStart;
    return std::clamp(position, areaStart, areaStart + areaSize - size);
}

} // namespace

PixelRect fitOnScreen(PixelRect window, const PixelRect& available)
{
    window.x = fitAlong(window.x, window.width, available.x, available.width);
    window.y = fitAlong(window.y, window.height, available.y, available.height);
    return window;
}

} // namespace tvt
