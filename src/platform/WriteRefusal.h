#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tvt {

// Why the program may not write into a folder that is there (the system's words), or nullopt
// when it may. POSIX asks the system, which knows a read-only mount too. Windows keeps who may
// write into a folder in its security descriptor, not in its attributes, so there a file is made
// in it, which the system removes again as it is closed.
std::optional<std::string> refusalToWrite(const std::filesystem::path& folder);

} // namespace tvt
