#pragma once

#include "documents/ConsoleRow.h"

#include <string_view>
#include <vector>

namespace tvt {

// The order of the console lists: names compared without a leading "+" or "-", letters folded
// to lower case, character by character in ASCII order; of names that differ only in that
// sign, "+" comes first (then the bare name, then "-"). Returns true when a sorts before b.
bool consoleNameLess(std::string_view a, std::string_view b);

// Sorts rows into that order; rows whose names compare equal keep their order, so a name the
// console lists twice stays as it was listed.
void sortConsoleRows(std::vector<ConsoleRow>& rows);

} // namespace tvt
