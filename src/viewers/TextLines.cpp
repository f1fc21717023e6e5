#include "viewers/TextLines.h"

#include "documents/DocumentSource.h"

#include <algorithm>

namespace tvt {

TextLines::TextLines(std::u16string_view text) : TextLines(text, lineStarts(text)) {}

TextLines::TextLines(std::u16string_view text, std::vector<std::int32_t> starts)
    : m_starts(std::move(starts)), m_textLength(static_cast<std::int32_t>(text.size()))
{
    std::int32_t longestLength = -1;
    for (std::int32_t line = 0; line < count(); ++line)
        if (length(line) > longestLength) {
            longestLength = length(line);
            m_longest = line;
        }
}

std::int32_t TextLines::end(std::int32_t line) const
{
    return line + 1 < count() ? start(line + 1) - 1 : m_textLength;
}

std::int32_t TextLines::lineOf(std::int32_t position) const
{
    const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), position);
    return std::max<std::int32_t>(0, static_cast<std::int32_t>(after - m_starts.begin()) - 1);
}

namespace {

enum class CharClass { Blank, LineBreak, Word, Other };

CharClass classOf(char16_t c)
{
    if (c == u'\n')
        return CharClass::LineBreak;
    if (c == u' ' || c == u'\t' || c == u'\r')
        return CharClass::Blank;
    if (c > 127 || c == u'_' || (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') ||
        (c >= u'A' && c <= u'Z'))
        return CharClass::Word;
    return CharClass::Other;
}

std::int32_t clampPosition(std::u16string_view text, std::int32_t position)
{
    return std::clamp<std::int32_t>(position, 0, static_cast<std::int32_t>(text.size()));
}

} // namespace

std::int32_t nextWordStart(std::u16string_view text, std::int32_t position)
{
    const auto size = static_cast<std::int32_t>(text.size());
    std::int32_t at = clampPosition(text, position);
    if (at == size)
        return at;
    const CharClass first = classOf(text[std::size_t(at)]);
    ++at;
    if (first == CharClass::Word || first == CharClass::Other)
        while (at < size && classOf(text[std::size_t(at)]) == first)
            ++at;
    if (first != CharClass::LineBreak)
        while (at < size && classOf(text[std::size_t(at)]) == CharClass::Blank)
            ++at;
    return at;
}

std::int32_t previousWordStart(std::u16string_view text, std::int32_t position)
{
    std::int32_t at = clampPosition(text, position);
    while (at > 0 && classOf(text[std::size_t(at - 1)]) == CharClass::Blank)
        --at;
    if (at == 0)
        return 0;
    const CharClass run = classOf(text[std::size_t(at - 1)]);
    --at;
    if (run != CharClass::LineBreak)
        while (at > 0 && classOf(text[std::size_t(at - 1)]) == run)
            --at;
    return at;
}

bool isWordStop(std::u16string_view text, std::int32_t position)
{
    const auto size = static_cast<std::int32_t>(text.size());
    if (position <= 0 || position >= size)
        return position == 0 || position == size;
    const char16_t before = text[std::size_t(position - 1)];
    if (before == u'\n')
        return true;
    const CharClass here = classOf(text[std::size_t(position)]);
    return here != CharClass::Blank && here != classOf(before);
}

TextRange wordAt(std::u16string_view text, std::int32_t position)
{
    const auto size = static_cast<std::int32_t>(text.size());
    std::int32_t at = clampPosition(text, position);
    // At the end of a line the click belongs to the character before it.
    if ((at == size || text[std::size_t(at)] == u'\n') && at > 0 &&
        text[std::size_t(at - 1)] != u'\n')
        --at;
    if (at == size || text[std::size_t(at)] == u'\n')
        return {at, at};
    const CharClass run = classOf(text[std::size_t(at)]);
    TextRange range{at, at + 1};
    while (range.start > 0 && classOf(text[std::size_t(range.start - 1)]) == run)
        --range.start;
    while (range.end < size && classOf(text[std::size_t(range.end)]) == run)
        ++range.end;
    return range;
}

} // namespace tvt
