#pragma once

#include <string>
#include <string_view>

namespace tvt {

// Case folding for the find dialog: one character always becomes one character, so lengths and
// positions never change. A to Z become a to z; other characters follow the C library's
// lower-casing for the user's locale. Surrogates stay as they are.
char16_t foldCase(char16_t c);

// A to Z made a to z, the rest of 7-bit ASCII as it is: foldCase of a character below 128.
constexpr char16_t foldAscii(char16_t c)
{
    return static_cast<char16_t>(c + (static_cast<char16_t>(c - u'A') < 26 ? 32 : 0));
}

// foldCase with 7-bit ASCII done in line, for a search that folds each character as it compares
// it: the documents are ASCII almost throughout.
inline char16_t foldCaseInLine(char16_t c) { return c < 0x80 ? foldAscii(c) : foldCase(c); }

// out becomes text with every character folded, in one pass over both.
void foldInto(std::u16string& out, std::u16string_view text);
std::u16string folded(std::u16string_view text);

} // namespace tvt
