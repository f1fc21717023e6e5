#pragma once

#include <array>
#include <string_view>

namespace tvt {

// The three find dialogs: one design, one instance each.
enum class FindDialogId { Form2, Form6, Form8 };

inline constexpr std::array<FindDialogId, 3> kFindDialogIds = {
    FindDialogId::Form2, FindDialogId::Form6, FindDialogId::Form8};

constexpr std::string_view findDialogName(FindDialogId id)
{
    switch (id) {
    case FindDialogId::Form2: return "Form2";
    case FindDialogId::Form6: return "Form6";
    case FindDialogId::Form8: return "Form8";
    }
    return {};
}

} // namespace tvt
