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

TEST(ViewerKeyDown, CancelsF2AndShiftF3AndSearchesOnlyWhenThereIsText)
{
    constexpr ShiftKey up = ShiftKey::Released;
    constexpr ShiftKey held = ShiftKey::Held;
    struct Case {
        std::int16_t key;
        ShiftKey shift;
        bool textIsEmpty;
        ViewerKeyAction action;
        std::int16_t keyAfter;
    };
    const Case cases[] = {
        {113, up, false, ViewerKeyAction::SwallowAndSearch, 0},
        {113, up, true, ViewerKeyAction::Swallow, 0},
        {113, held, false, ViewerKeyAction::SwallowAndSearch, 0}, // Shift+F2 is F2
        {113, held, true, ViewerKeyAction::Swallow, 0},
        {114, held, false, ViewerKeyAction::SwallowAndSearchBack, 0}, // Shift+F3
        {114, held, true, ViewerKeyAction::Swallow, 0},
        {114, up, false, ViewerKeyAction::PassOn, 114}, // F3
        {112, up, false, ViewerKeyAction::PassOn, 112}, // F1
        {112, held, false, ViewerKeyAction::PassOn, 112},
        {115, held, false, ViewerKeyAction::PassOn, 115}, // Shift+F4
        {40, up, true, ViewerKeyAction::PassOn, 40},      // Down
    };
    for (const Case& c : cases) {
        std::int16_t key = c.key;
        const int shift = static_cast<int>(c.shift);
        EXPECT_EQ(viewerKeyDown(key, c.shift, c.textIsEmpty), c.action) << c.key << ", " << shift;
        EXPECT_EQ(key, c.keyAfter) << c.key << ", " << shift;
    }
}

} // namespace
} // namespace tvt
