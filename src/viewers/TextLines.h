#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tvt {

// Where the lines of a plain text begin and end. A line ends before its line break ('\n');
// a text of n line breaks has n + 1 lines, so an empty text still has one, and a text ending
// in a line break ends in an empty line. Positions count the line breaks, as in the text.
class TextLines {
public:
    TextLines() = default;
    explicit TextLines(std::u16string_view text);
    // The lines of a text whose line starts are known (lineStarts of it).
    TextLines(std::u16string_view text, std::vector<std::int32_t> starts);

    std::int32_t count() const { return static_cast<std::int32_t>(m_starts.size()); }
    std::int32_t start(std::int32_t line) const { return m_starts[std::size_t(line)]; }
    // The position of the line's break, or the end of the text for the last line.
    std::int32_t end(std::int32_t line) const;
    std::int32_t length(std::int32_t line) const { return end(line) - start(line); }
    // The line that holds the position; a position on a line break belongs to its line.
    std::int32_t lineOf(std::int32_t position) const;
    // The line with the most characters (the first of them).
    std::int32_t longest() const { return m_longest; }

private:
    std::vector<std::int32_t> m_starts{0};
    std::int32_t m_textLength = 0;
    std::int32_t m_longest = 0;
};

// Moving the caret by words: a word is a run of letters, digits and underscores (every
// character above 127 counts as a letter); the rest, apart from blanks, makes runs of its own.
// The start of the next word after the position, past the blanks that follow it; a line break
// is a stop of its own.
std::int32_t nextWordStart(std::u16string_view text, std::int32_t position);
// The start of the word before the position, past the blanks before it.
std::int32_t previousWordStart(std::u16string_view text, std::int32_t position);
// Whether moving by words stops at the position: the start and the end of the text, the start of
// every line, and every place where a run of one kind of character (letters, other characters, a
// line break) begins. nextWordStart from anywhere before such a stop, and after the one before
// it, lands on it.
bool isWordStop(std::u16string_view text, std::int32_t position);
// The run the character at the position belongs to, for a double click.
struct TextRange {
    std::int32_t start = 0;
    std::int32_t end = 0;
};
TextRange wordAt(std::u16string_view text, std::int32_t position);

} // namespace tvt
