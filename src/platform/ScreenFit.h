#pragma once

namespace tvt {

// A rectangle in screen pixels.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Where a window that the program places itself goes, so that it lies on the screen's available
// area: where it was put when it fits there; otherwise moved the least that makes it fit, and
// never resized (a window wider or taller than the area keeps its left or top edge on the
// area's).
PixelRect fitOnScreen(PixelRect window, const PixelRect& available);

} // namespace tvt
