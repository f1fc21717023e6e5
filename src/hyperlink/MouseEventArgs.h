#pragma once

#include "platform/InputCodes.h"

#include <cstdint>

namespace tvt {

// What a mouse event carries to the window that holds a link; handlers may change the values.
struct MouseEventArgs {
    std::int16_t Button = 0; // 1 left, 2 right, 4 middle (held buttons while moving)
    std::int16_t Shift = 0;  // 1 Shift, 2 Ctrl, 4 Alt
    float X = 0;             // twips, in the surface's coordinates
    float Y = 0;
};

} // namespace tvt
