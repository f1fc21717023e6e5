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

} // namespace tvt
