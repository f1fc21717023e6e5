#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace docgen {

// How wide docgen --help is, in characters: a terminal's own width.
inline constexpr std::size_t kHelpWidth = 80;

// The characters of UTF-8 text (its bytes but the continuation bytes).
std::size_t characterCount(std::string_view text);

// text as lines of at most kHelpWidth characters, each ended by "\n": the first begins with
// first, the others with next. A line breaks at a space, but not inside [ ], so that an option
// and its value stay together; a word longer than a line stands alone on its line.
std::string wrappedText(std::string_view text, std::string_view first, std::string_view next);

// A path written as the platform writes it: each "/" given as the separator of its paths (a
// backslash on Windows).
std::string platformPath(std::string_view path);

} // namespace docgen
