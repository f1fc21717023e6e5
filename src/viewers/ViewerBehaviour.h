#pragma once

#include "platform/TwipsRect.h"
#include "viewers/TextLines.h"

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

// A place in a viewer's text by its line and its column in that line: what a viewer keeps of
// its selection when its document is read anew (a game's, after a change), so that the place
// stays where the new text still has it.
struct TextPlace {
    std::int32_t line = 0;
    std::int32_t column = 0;
};
TextPlace textPlaceOf(const TextLines& lines, std::int32_t position);
// The position of the place in a text: a line past its last is its end, a column past the end
// of its line that line's end.
std::int32_t positionOfPlace(const TextLines& lines, TextPlace place);

} // namespace tvt
