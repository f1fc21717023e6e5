#pragma once

#include "find/FindDialogPlacement.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tvt {

// The find dialog as its state sees it: the window and its controls. Reaching a control loads
// the window, without showing it, when it is not loaded. Setting a control runs its handler at
// once (Text1_Change, Check1_Click, Check2_Click of the dialog's state) when the value changes,
// as a user's change would.
class FindDialogWindow {
public:
    virtual ~FindDialogWindow() = default;

    // Loads the window if needed, shows it modelessly with no owner and activates it.
    virtual void show() = 0;

    virtual std::u16string Text1() = 0; // the search field
    virtual void setText1(std::u16string_view text) = 0;
    virtual std::int16_t Check1() = 0; // "Whole word only": 1 checked, 0 not
    virtual void setCheck1(std::int16_t value) = 0;
    virtual std::int16_t Check2() = 0; // "Match case"
    virtual void setCheck2(std::int16_t value) = 0;

    // Gives the search field the focus, which selects its whole text.
    virtual void focusText1() = 0;
    // Moves and sizes the whole window and keeps it above every window that is not topmost.
    virtual void place(const FindDialogPlacement& placement) = 0;
};

} // namespace tvt
