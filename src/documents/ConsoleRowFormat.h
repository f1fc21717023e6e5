#pragma once

#include "documents/ConsoleRow.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tvt {

// The console's row layout: name, value and flags each filled with spaces to its width (a
// longer cell is written whole and pushes the rest right), joined by the separator.
inline constexpr std::size_t kConsoleNameWidth = 40;
inline constexpr std::size_t kConsoleValueWidth = 8;
inline constexpr std::size_t kConsoleFlagsWidth = 16;
inline constexpr std::string_view kConsoleSeparator = " : ";
inline constexpr std::string_view kConsoleCommandValue = "cmd";

// "name<fill> : value<fill> : , a, sv<fill> : description"; an empty description leaves the
// row ending in the separator's space.
std::string formatConsoleRow(const ConsoleRow& row);

// The flags cell: ", " and the token for each flag, in the console's order.
std::string formatConsoleFlags(ConsoleFlags flags);

struct ConsoleRowParseResult {
    ConsoleRow row;
    // What is wrong with the line, a cell quoted as quotedField quotes it (so however long the
    // line, the message is short); empty when it is a row.
    std::string error;

    bool ok() const { return error.empty(); }
};

// Reads one line in the row layout. It splits at the first three separators only, so a
// description may hold the separator itself; the fill after name, value and flags is dropped.
// Only printable ASCII is accepted, as the documents can hold nothing else in these columns.
ConsoleRowParseResult parseConsoleRow(std::string_view line);

} // namespace tvt
