#include "platform/Twips.h"

#include <gtest/gtest.h>

namespace tvt {
namespace {

TEST(TwipsScale, ConvertsAtTheScreensDotsPerInch)
{
    const TwipsScale at96 = TwipsScale::fromDotsPerInch(96, 96);
    EXPECT_EQ(at96.toPixelsX(10380), 692);
    EXPECT_EQ(at96.toPixelsY(4320), 288);
    EXPECT_DOUBLE_EQ(at96.toTwipsX(692), 10380);

    const TwipsScale at120 = TwipsScale::fromDotsPerInch(120, 144);
    EXPECT_DOUBLE_EQ(at120.twipsPerPixelX(), 12);
    EXPECT_DOUBLE_EQ(at120.twipsPerPixelY(), 10);
    EXPECT_EQ(at120.toPixelsX(4095), 341); // 341.25
    EXPECT_EQ(at120.toPixelsY(1845), 184); // 184.5 goes to the even neighbour
}

TEST(TwipsScale, RoundsHalvesToTheEvenNeighbour)
{
    const TwipsScale scale(15, 15);
    struct Case {
        double twips;
        int pixels;
    };
    for (const Case c : {Case{7.5, 0}, Case{22.5, 2}, Case{37.5, 2}, Case{52.5, 4}, Case{-22.5, -2},
                         Case{8, 1}, Case{315, 21}}) {
        EXPECT_EQ(scale.toPixelsX(c.twips), c.pixels) << c.twips;
        EXPECT_EQ(scale.toPixelsY(c.twips), c.pixels) << c.twips;
    }
}

TEST(TwipsScale, FallsBackTo96DotsPerInchWithoutAScreenReading)
{
    const TwipsScale none = TwipsScale::fromDotsPerInch(0, -1);
    EXPECT_DOUBLE_EQ(none.twipsPerPixelX(), 15);
    EXPECT_DOUBLE_EQ(none.twipsPerPixelY(), 15);
}

} // namespace
} // namespace tvt
