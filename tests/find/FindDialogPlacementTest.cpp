#include "find/FindDialogPlacement.h"

#include <gtest/gtest.h>

namespace tvt {
namespace {

TEST(FindDialogPlacement, LinesUpWithTheViewersRightEdgeBelowItsTop)
{
    struct Case {
        const char* name;
        TwipsRect owner;
        TwipsScale screen;
        FindDialogPlacement expected;
    };
    const Case cases[] = {
        {"96 dpi",
         {1500, 1500, 9000, 6000},
         TwipsScale::fromDotsPerInch(96, 96),
         {(1500 + 9000 - 4095) / 15, (1500 + 1845) / 15, 273, 123}},
        {"a viewer narrower than the dialog",
         {0, 0, 3000, 2000},
         TwipsScale::fromDotsPerInch(96, 96),
         {-73, 123, 273, 123}},
        // 144 dpi: 10 twips a pixel; 409.5 and 184.5 round to the even neighbours.
        {"halves go to even",
         {1000, 1000, 4100, 3000},
         TwipsScale::fromDotsPerInch(144, 144),
         {100, 284, 410, 184}},
        {"halves go to even, upwards",
         {1010, 1000, 4100, 3000},
         TwipsScale::fromDotsPerInch(144, 144),
         {102, 284, 410, 184}},
        // 54 dpi: 26.666... twips a pixel, which single precision holds as 26.6666660. 120
        // twips are then 4.5000001 pixels, not 4.5: 5, where double precision would give 4.
        {"twips per pixel in single precision",
         {0, -1725, 4215, 3000},
         TwipsScale::fromDotsPerInch(54, 54),
         {5, 5, 154, 69}},
        {"different scales across and down",
         {3000, 1500, 9000, 6000},
         TwipsScale::fromDotsPerInch(96, 144),
         {527, 334, 273, 184}},
    };
    for (const Case& c : cases) {
        const FindDialogPlacement got = findDialogPlacement(c.owner, c.screen);
        EXPECT_EQ(got, c.expected) << c.name << ": got " << got.x << ", " << got.y << ", "
                                   << got.width << " x " << got.height;
    }
}

} // namespace
} // namespace tvt
