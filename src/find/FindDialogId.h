#pragma once

#include <array>
#include <string_view>

namespace tvt {

// The three find dialogs: one design, one instance each.
// Shared (Form2) serves the character, pack and cvar viewers; CommandList (Form6) and ModelList
// (Form8) their one viewer each.
enum class FindDialogId { Shared, CommandList, ModelList };

inline constexpr std::array<FindDialogId, 3> kFindDialogIds = {
    FindDialogId::Shared, FindDialogId::CommandList, FindDialogId::ModelList};

constexpr std::string_view findDialogName(FindDialogId id)
{
    switch (id) {
    case FindDialogId::Shared: return "Form2";
    case FindDialogId::CommandList: return "Form6";
    case FindDialogId::ModelList: return "Form8";
    }
    return {};
}

} // namespace tvt
