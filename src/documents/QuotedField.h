#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tvt {

// The most of a field (a path, a size, an argument) that a message quotes.
inline constexpr std::size_t kLongestQuote = 80; // bytes

// A field from the input as a message quotes it: in double quotes, a control character shown
// as \xHH (so that a NUL byte does not end the message, nor an escape sequence reach a
// terminal), and a field longer than kLongestQuote cut there (at the start of a character) and
// marked as cut: "999...9"... (104,857,600 bytes in all).
std::string quotedField(std::string_view field);

// A path as a message names it: as it is where it is short and plain (so that the usual message
// reads "C:\Games\pack001.vpk: ..."); else in double quotes, control characters as \xHH, and one
// longer than kLongestQuote cut in its middle, where "..." marks the cut, so that both the start
// and the file's name show: "/home/a/aaaa...aaaa/x/eye.vmt".
std::string shownPath(std::string_view path);

} // namespace tvt
