#include "viewers/DragScroll.h"

#include <gtest/gtest.h>

namespace tvt {
namespace {

// Lines scrolled in one second of simulated time, in steps of 50 ms as the view takes them.
int linesInOneSecond(double distance)
{
    DragScroll scroll;
    int lines = 0;
    for (int step = 0; step < 20; ++step)
        lines += scroll.step(distance, 50);
    return lines;
}

TEST(DragScroll, ScrollsFasterTheFurtherThePointerIsPastTheEdge)
{
    struct Case {
        double distance; // pixels past the edge
        int linesPerSecond;
    };
    const Case cases[] = {
        {0, 0},                    // inside: no scrolling
        {-30, 0},                  // inside
        {1, 20},                   // just past: a line every 50 ms
        {10, 110},    {100, 1010}, // at least 1,000 lines a second within reach
        {300, 3010},               // the pack listing's 8,000 lines in under three seconds
        {1e6, 20000},              // and no faster than that, however far
    };
    for (const Case& c : cases)
        EXPECT_EQ(linesInOneSecond(c.distance), c.linesPerSecond) << c.distance << " pixels out";
}

TEST(DragScroll, CarriesFractionsOfALineAndDropsThemInside)
{
    DragScroll scroll;
    EXPECT_EQ(scroll.step(1, 25), 0); // half a line so far
    EXPECT_EQ(scroll.step(1, 25), 1);
    EXPECT_EQ(scroll.step(1, 25), 0);
    EXPECT_EQ(scroll.step(0, 50), 0); // back inside: the half line is gone
    EXPECT_EQ(scroll.step(1, 25), 0);
}

} // namespace
} // namespace tvt
