#pragma once

#include "documents/ConsoleFlags.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tvt {

// One row of the game console's listing: a variable with its value, or a command ("cmd").
struct ConsoleRow {
    std::string name;
    std::optional<std::int64_t> value; // none for a command
    ConsoleFlags flags;
    std::string description; // the help text; may be empty

    bool isCommand() const { return !value.has_value(); }

    friend bool operator==(const ConsoleRow&, const ConsoleRow&) = default;
};

} // namespace tvt
