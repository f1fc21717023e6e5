#include "platform/ScreenFit.h"

#include <gtest/gtest.h>

namespace tvt {
namespace {

TEST(ScreenFit, KeepsAPlaceThatFitsAndOtherwiseMovesTheLeastNeverResizing)
{
    const PixelRect screen{0, 0, 1280, 860}; // a taskbar below takes the rest of 900
    struct Case {
        const char* what;
        PixelRect window;
        PixelRect expected;
    };
    const Case cases[] = {
        {"fits: stays", {900, 100, 273, 123}, {900, 100, 273, 123}},
        {"past the right edge", {1100, 100, 273, 123}, {1007, 100, 273, 123}},
        {"past the left and the bottom", {-40, 800, 273, 123}, {0, 737, 273, 123}},
        {"above the top", {300, -10, 382, 237}, {300, 0, 382, 237}},
        {"wider than the screen", {200, 50, 1400, 123}, {0, 50, 1400, 123}},
        {"touching the edges exactly", {1007, 737, 273, 123}, {1007, 737, 273, 123}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fitOnScreen(c.window, screen), c.expected) << c.what;
    // A second screen to the left of the first, its area starting below a panel.
    EXPECT_EQ(fitOnScreen({-1900, 5, 273, 123}, {-1920, 30, 1920, 1050}),
              (PixelRect{-1900, 30, 273, 123}));
}

} // namespace
} // namespace tvt
