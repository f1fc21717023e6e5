#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tvt {

// The encodings a document's text passes through: UTF-8 in manifests and in the lines docgen
// builds, Windows-1252 and UTF-16 code units in the stored form ("\'hh" and "\uN?").

// The code point that starts at pos in UTF-8 text, with pos moved past it; nullopt (pos left
// as it is) for a byte that does not start a well-formed sequence (overlong forms, surrogates
// and code points past U+10FFFF included).
std::optional<char32_t> nextUtf8(std::string_view text, std::size_t& pos);

// Where the first byte lies that is not well-formed UTF-8, or npos when the text is UTF-8.
std::size_t firstNonUtf8(std::string_view text);

void appendUtf8(std::string& out, char32_t c);
// A code point as UTF-16: one code unit, or a pair of surrogates past U+FFFF.
void appendUtf16(std::u16string& out, char32_t c);

// The character of a Windows-1252 byte (its five unassigned bytes give the code point of the
// same value, as Windows does).
char32_t fromWindows1252(unsigned char byte);

// The Windows-1252 byte of a character from U+0080 on, or nullopt when it has none.
std::optional<unsigned char> toWindows1252(char32_t c);

} // namespace tvt
