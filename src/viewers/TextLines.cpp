#include "viewers/TextLines.h"

#include <algorithm>
#include <cstring>
#include <future>
#include <system_error>

namespace tvt {

namespace {

// The position of the first line break at or after from, or the size of the text. The bytes are
// searched with memchr, which goes through memory at its full pace; a byte that only looks like
// a line break (half of another character) is passed over.
std::size_t nextLineBreak(std::u16string_view text, std::size_t from)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t end = text.size() * sizeof(char16_t);
    for (std::size_t at = from * sizeof(char16_t); at < end;) {
        const void* found = std::memchr(bytes + at, '\n', end - at);
        if (!found)
            break;
        const auto byte =
            static_cast<std::size_t>(static_cast<const unsigned char*>(found) - bytes);
        const std::size_t position = byte / sizeof(char16_t);
        if (text[position] == u'\n')
            return position;
        at = byte + 1;
    }
    return text.size();
}

// The starts of the lines that begin after a line break in [from, to), in order.
void appendLineStarts(std::u16string_view text, std::size_t from, std::size_t to,
                      std::vector<std::int32_t>& starts)
{
    const std::u16string_view part = text.substr(0, to);
    for (std::size_t at = nextLineBreak(part, from); at < to; at = nextLineBreak(part, at + 1))
        starts.push_back(static_cast<std::int32_t>(at + 1));
}

} // namespace

TextLines::TextLines(std::u16string_view text)
    : m_textLength(static_cast<std::int32_t>(text.size()))
{
    // A text of millions of characters is gone through in parts side by side, which takes the
    // memory's pace on several cores at once.
    constexpr std::size_t kPartLength = std::size_t{1} << 21;
    constexpr std::size_t kMostParts = 8;
    const std::size_t parts = std::min(kMostParts, text.size() / kPartLength);
    m_starts.reserve(text.size() / 32 + 1);
    if (parts < 2) {
        appendLineStarts(text, 0, text.size(), m_starts);
    } else {
        const std::size_t partLength = text.size() / parts + 1;
        std::vector<std::future<std::vector<std::int32_t>>> found;
        for (std::size_t from = partLength; from < text.size(); from += partLength) {
            const auto part = [text, from, partLength] {
                std::vector<std::int32_t> starts;
                starts.reserve(partLength / 32 + 1);
                appendLineStarts(text, from, std::min(text.size(), from + partLength), starts);
                return starts;
            };
            try {
                found.push_back(std::async(std::launch::async, part));
            } catch (const std::system_error&) { // no thread to be had: this part comes later
                found.push_back(std::async(std::launch::deferred, part));
            }
        }
        appendLineStarts(text, 0, partLength, m_starts);
        for (auto& part : found) {
            const std::vector<std::int32_t> starts = part.get();
            m_starts.insert(m_starts.end(), starts.begin(), starts.end());
        }
    }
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
