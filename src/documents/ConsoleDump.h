#pragma once

#include "documents/ConsoleRow.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tvt {

// The rows of a console dump, or the first line that is not a row and what is wrong with it.
struct ConsoleDumpReadResult {
    std::vector<ConsoleRow> rows;
    std::size_t errorLine = 0; // counted from 1; 0 when the dump was read whole
    std::string error;

    bool ok() const { return error.empty(); }
};

// Reads a console dump: one row per line in the console's row layout, lines ended by LF or
// CR LF, in any order. Every line must be a row, an empty one included; a dump without a
// single row is refused too, since building from it would empty both lists.
ConsoleDumpReadResult readConsoleDump(std::string_view text);

} // namespace tvt
