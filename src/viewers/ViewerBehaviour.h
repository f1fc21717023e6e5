#pragma once

#include "platform/TwipsRect.h"

#include <cstdint>
#include <optional>

namespace tvt {

enum class WindowShowState { Normal, Minimized, Maximized };

struct ViewerPlacement {
    TwipsRect command1;
    TwipsRect text1;
};

// The layout of a viewer: the Search button as a strip 315 twips high across the whole client
// area, the text below it. Nothing while minimised; a client area lower than the strip gives
// the text a height of 0.
std::optional<ViewerPlacement> viewerLayout(WindowShowState state, double clientWidthTwips,
                                            double clientHeightTwips);

// What the viewer's text area does with a key that goes down (its KeyDown event).
enum class ViewerKeyAction {
    PassOn,           // the text area handles the key as usual
    Swallow,          // the key is cancelled and nothing else happens
    SwallowAndSearch, // the key is cancelled and the find dialog searches again
};

inline constexpr std::int16_t kKeyF2 = 113;

// F2 (with any modifiers) is cancelled by setting the key code to 0; it searches again unless
// the text is empty. Every other key passes on untouched.
ViewerKeyAction viewerKeyDown(std::int16_t& keyCode, bool textIsEmpty);

} // namespace tvt
