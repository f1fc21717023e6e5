#pragma once

#include "documents/ConsoleFlags.h"

#include <optional>
#include <string>

namespace tvt {

// One row of the game console's listing: a variable with its value, or a command ("cmd").
struct ConsoleRow {
    std::string name;
    // A whole number, kept as the dump writes it ("007" stays "007", "-0" stays "-0"); none
    // for a command.
    std::optional<std::string> value;
    ConsoleFlags flags;
    std::string description; // the help text; may be empty

    bool isCommand() const { return !value.has_value(); }

    friend bool operator==(const ConsoleRow&, const ConsoleRow&) = default;
};

} // namespace tvt
