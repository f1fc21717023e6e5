/*
 * Lays out the text of docgen --help by cutting it into words and packing these greedily into
 * lines, with widths counted in UTF-8 characters rather than bytes, so that a letter of two bytes
 * counts once.
 */
#include "HelpText.h"

#include <filesystem>
#include <vector>

namespace docgen {

std::size_t characterCount(std::string_view text)
{
    std::size_t count = 0;
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

std::string wrappedText(std::string_view text, std::string_view first, std::string_view next)
{
    // The words, a space inside [ ] kept within its word.
    std::vector<std::string_view> words;
    int depth = 0;
    std::size_t start = std::string_view::npos;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        // The step past the end reads as a space, which ends the last word as the spaces between
        // end the others.
        const char c = i < text.size() ? text[i] : ' ';
        if (c == ' ' && depth == 0) {
            if (start != std::string_view::npos)
                words.push_back(text.substr(start, i - start));
            start = std::string_view::npos;
            continue;
        }
        if (start == std::string_view::npos)
            start = i;
        // A ] with no [ before it leaves the depth at 0; a negative depth would keep the spaces
        // after it from breaking.
        depth += c == '[' ? 1 : c == ']' && depth > 0 ? -1 : 0;
    }

    std::string wrapped(first);
    std::size_t width = characterCount(first);
    bool lineEmpty = true;
    for (const std::string_view word : words) {
        const std::size_t wordWidth = characterCount(word);
        // The 1 is the space before the word: at width 70 a word of 9 makes 80 and fits, while one
        // of 10 goes to the next line.
        if (!lineEmpty && width + 1 + wordWidth > kHelpWidth) {
            wrapped += '\n';
            wrapped += next;
            width = characterCount(next);
            lineEmpty = true;
        }
        if (!lineEmpty) {
            wrapped += ' ';
            ++width;
        }
        wrapped += word;
        width += wordWidth;
        lineEmpty = false;
    }
    wrapped += '\n';
    return wrapped;
}

std::string platformPath(std::string_view path)
{
    std::string written(path);
    for (char& c : written)
        if (c == '/')
            c = static_cast<char>(std::filesystem::path::preferred_separator);
    return written;
}

} // namespace docgen
