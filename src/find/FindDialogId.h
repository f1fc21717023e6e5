#pragma once

#include "core/RowsInIdOrder.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace tvt {

// The three find dialogs: one design, one instance each. Shared serves the character, pack and
// cvar viewers; CommandList and ModelList their one viewer each.
enum class FindDialogId { Shared, CommandList, ModelList };

struct FindDialogKind {
    FindDialogId id;
    std::string_view name; // window kind and objectName
};

// In the order of FindDialogId: findDialogName finds a dialog's row by its position.
inline constexpr auto kFindDialogKinds = std::to_array<FindDialogKind>({
    {FindDialogId::Shared, "Form2"},
    {FindDialogId::CommandList, "Form6"},
    {FindDialogId::ModelList, "Form8"},
});
static_assert(rowsInIdOrder(kFindDialogKinds));

constexpr std::string_view findDialogName(FindDialogId id)
{
    return kFindDialogKinds[static_cast<std::size_t>(id)].name;
}

} // namespace tvt
