#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tvt {

// Paths to and from UTF-8 text, the encoding of the program's arguments, messages and
// manifests on every system. (On Windows, std::filesystem::path's narrow string members use the
// C library's locale, which turns "Łódź" into "Lódz" or "????".)
std::filesystem::path pathFromUtf8(std::string_view text);
std::string utf8Path(const std::filesystem::path& path);

} // namespace tvt
