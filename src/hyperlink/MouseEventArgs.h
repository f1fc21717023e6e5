#pragma once

#include <cstdint>

namespace tvt {

// What a mouse event carries to the window that holds a link; handlers may change the values.
struct MouseEventArgs {
    std::int16_t Button = 0; // 1 left, 2 right, 4 middle (held buttons while moving)
    std::int16_t Shift = 0;  // 1 Shift, 2 Ctrl, 4 Alt
    float X = 0;             // twips, in the surface's coordinates
    float Y = 0;
};

inline constexpr std::int16_t kLeftButton = 1;
inline constexpr std::int16_t kRightButton = 2;
inline constexpr std::int16_t kMiddleButton = 4;
inline constexpr std::int16_t kShiftMask = 1;
inline constexpr std::int16_t kCtrlMask = 2;
inline constexpr std::int16_t kAltMask = 4;

} // namespace tvt
