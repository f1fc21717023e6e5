#pragma once

#include <string>
#include <string_view>

namespace tvt {

// Case folding for the find dialog: one character always becomes one character, so lengths and
// positions never change. A to Z become a to z; other characters follow the C library's
// lower-casing for the user's locale. Surrogates stay as they are.
char16_t foldCase(char16_t c);

// out becomes text with every character folded, in one pass over both.
void foldInto(std::u16string& out, std::u16string_view text);
std::u16string folded(std::u16string_view text);

} // namespace tvt
