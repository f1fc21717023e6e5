#include "platform/widgets/QtInput.h"

namespace tvt {

std::int16_t virtualKeyCode(int key)
{
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return static_cast<std::int16_t>(112 + (key - Qt::Key_F1));
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return static_cast<std::int16_t>(key);
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}

std::int16_t buttonMask(Qt::MouseButtons buttons)
{
    int result = 0;
    if (buttons & Qt::LeftButton)
        result |= kLeftButton;
    if (buttons & Qt::RightButton)
        result |= kRightButton;
    if (buttons & Qt::MiddleButton)
        result |= kMiddleButton;
    return static_cast<std::int16_t>(result);
}

std::int16_t shiftMask(Qt::KeyboardModifiers modifiers)
{
    int result = 0;
    if (modifiers & Qt::ShiftModifier)
        result |= kShiftMask;
    if (modifiers & Qt::ControlModifier)
        result |= kCtrlMask;
    if (modifiers & Qt::AltModifier)
        result |= kAltMask;
    return static_cast<std::int16_t>(result);
}

} // namespace tvt
