#include "platform/WideConsole.h"

namespace tvt {

// No stream is such a console here: a terminal takes the UTF-8 bytes as they are.
std::optional<WideConsole> WideConsole::of(StandardHandle) { return std::nullopt; }

bool WideConsole::write(std::u16string_view) const { return false; }

bool WideConsole::writeUtf8WithoutAllocating(std::string_view) const { return false; }

} // namespace tvt
