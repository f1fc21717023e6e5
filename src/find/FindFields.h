#pragma once

#include <cstdint>
#include <string>

namespace tvt {

// What a find dialog remembers between searches. It lives in the dialog's window instance and
// survives the closing of the dialog's window.
struct FindFields {
    std::int16_t WholeWord = 0; // "Whole word only": 1 checked, 0 not
    std::int16_t MatchCase = 0; // "Match case": 1 checked, 0 not
    // The text to find; lower-cased unless MatchCase is 1.
    std::u16string SearchText;
    // The last hit or the viewer's selection start, counted from 1.
    std::int32_t LastPos = 0;
    // The viewer's plain text as the engine's commands over these fields take it, lower-cased
    // unless MatchCase is 1. The dialog searches the viewer's text where it lies and folds as it
    // compares; it makes this copy only when it is asked for it (FindDialogState::OwnerText).
    std::u16string OwnerText;
};

} // namespace tvt
