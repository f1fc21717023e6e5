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
    PassOn,               // the text area handles the key as usual
    Swallow,              // the key is cancelled and nothing else happens
    SwallowAndSearch,     // the key is cancelled and the find dialog searches again
    SwallowAndSearchBack, // the key is cancelled and the find dialog searches backward
};

// Whether Shift is held as a key goes down.
enum class ShiftKey { Released, Held };

inline constexpr std::int16_t kKeyF2 = 113;
inline constexpr std::int16_t kKeyF3 = 114;

// F2 (with any modifiers, Shift among them) is cancelled by setting the key code to 0; it
// searches again unless the text is empty. Shift+F3 (whatever else is held) is cancelled the
// same way and searches backward unless the text is empty. Every other key, F3 without Shift
// among them, passes on untouched.
ViewerKeyAction viewerKeyDown(std::int16_t& keyCode, ShiftKey shift, bool textIsEmpty);

} // namespace tvt
