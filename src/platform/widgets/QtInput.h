#pragma once

#include "platform/InputCodes.h"

#include <Qt>

#include <cstdint>

namespace tvt {

// Qt's keys, buttons and modifiers in the numbers the controls' events carry: one table for the
// document view's keys and the link's mouse events.

// The Windows virtual-key code of a Qt key (F2 is 113), or 0 for a key without one.
std::int16_t virtualKeyCode(int key);
// The buttons as a set of kLeftButton, kRightButton and kMiddleButton.
std::int16_t buttonMask(Qt::MouseButtons buttons);
// Shift, Ctrl and Alt as a set of kShiftMask, kCtrlMask and kAltMask.
std::int16_t shiftMask(Qt::KeyboardModifiers modifiers);

} // namespace tvt
