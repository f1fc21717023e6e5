#pragma once

#include <cstdint>

namespace tvt {

// The numbers by which the controls' events report the mouse buttons and the Shift, Ctrl and
// Alt keys (each a bit, as Windows has them).
inline constexpr std::int16_t kLeftButton = 1;
inline constexpr std::int16_t kRightButton = 2;
inline constexpr std::int16_t kMiddleButton = 4;
inline constexpr std::int16_t kShiftMask = 1;
inline constexpr std::int16_t kCtrlMask = 2;
inline constexpr std::int16_t kAltMask = 4;

} // namespace tvt
