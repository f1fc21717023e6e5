#pragma once

#include "find/FindDialogPlacement.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tvt {

// The find dialog's own window and controls, as its state sees them. Setting a control from
// here runs its handler at once (Text1_Change, Check1_Click, Check2_Click of the dialog's
// state) when the value changes, as a user's change would.
class FindDialogControls {
public:
    virtual ~FindDialogControls() = default;

    virtual std::u16string Text1() const = 0; // the search field
    virtual void setText1(std::u16string_view text) = 0;
    virtual std::int16_t Check1() const = 0; // "Whole word only": 1 checked, 0 not
    virtual void setCheck1(std::int16_t value) = 0;
    virtual std::int16_t Check2() const = 0; // "Match case"
    virtual void setCheck2(std::int16_t value) = 0;

    // Gives the search field the focus, which selects its whole text.
    virtual void focusText1() = 0;
    // Moves and sizes the whole window and keeps it above every window that is not topmost.
    virtual void place(const FindDialogPlacement& placement) = 0;
};

} // namespace tvt
