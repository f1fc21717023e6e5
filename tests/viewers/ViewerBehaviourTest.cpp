#include "viewers/ViewerBehaviour.h"

#include <gtest/gtest.h>

namespace tvt {
namespace {

TEST(ViewerLayout, PutsTheButtonStripAcrossTheTopAndTheTextBelow)
{
    struct Case {
        WindowShowState state;
        double width, height;
        TwipsRect button, text;
    };
    const Case cases[] = {
        {WindowShowState::Normal, 8790, 5400, {0, 0, 8790, 315}, {0, 315, 8790, 5085}},
        {WindowShowState::Maximized, 19200, 12000, {0, 0, 19200, 315}, {0, 315, 19200, 11685}},
        {WindowShowState::Normal, 3000, 315, {0, 0, 3000, 315}, {0, 315, 3000, 0}},
        // Lower than the strip: the text gets no height rather than a negative one.
        {WindowShowState::Normal, 3000, 120, {0, 0, 3000, 315}, {0, 315, 3000, 0}},
    };
    for (const Case& c : cases) {
        const auto placement = viewerLayout(c.state, c.width, c.height);
        ASSERT_TRUE(placement.has_value());
        EXPECT_EQ(placement->command1, c.button) << c.width << " x " << c.height;
        EXPECT_EQ(placement->text1, c.text) << c.width << " x " << c.height;
    }
}

TEST(ViewerLayout, LeavesAMinimisedWindowAlone)
{
    EXPECT_FALSE(viewerLayout(WindowShowState::Minimized, 0, 0).has_value());
    EXPECT_FALSE(viewerLayout(WindowShowState::Minimized, 8790, 5400).has_value());
}

TEST(ViewerKeyDown, CancelsF2AndSearchesOnlyWhenThereIsText)
{
    struct Case {
        std::int16_t key;
        bool textIsEmpty;
        ViewerKeyAction action;
        std::int16_t keyAfter;
    };
    const Case cases[] = {
        {113, false, ViewerKeyAction::SwallowAndSearch, 0},
        {113, true, ViewerKeyAction::Swallow, 0},
        {112, false, ViewerKeyAction::PassOn, 112}, // F1
        {114, false, ViewerKeyAction::PassOn, 114}, // F3
        {40, true, ViewerKeyAction::PassOn, 40},    // Down
    };
    for (const Case& c : cases) {
        std::int16_t key = c.key;
        EXPECT_EQ(viewerKeyDown(key, c.textIsEmpty), c.action) << c.key;
        EXPECT_EQ(key, c.keyAfter) << c.key;
    }
}

} // namespace
} // namespace tvt
