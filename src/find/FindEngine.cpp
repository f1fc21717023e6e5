#include "find/FindEngine.h"

#include "core/ApplicationInfo.h"
#include "platform/MessageBoxService.h"
#include "platform/TextView.h"

#include <algorithm>
#include <limits>

namespace tvt {

namespace {

// Positions within the text; the documents stay far below 2^31 characters.
std::int32_t position(std::int64_t value)
{
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value > kMax ? kMax : value);
}

constexpr std::size_t kScanBlock = 32;

// Whether a block of characters holds c: a fixed-size loop that the compiler turns into vector
// code, so that the scan skips stretches without the first character of the search text fast.
bool blockHolds(const char16_t* block, char16_t c)
{
    char16_t hits = 0;
    for (std::size_t k = 0; k < kScanBlock; ++k)
        hits = static_cast<char16_t>(hits | (block[k] == c ? 0xFFFF : 0));
    return hits != 0;
}

// The first occurrence of searchText in text at or after from (counted from 0) that accept
// takes, or npos. One forward scan: a rejected candidate resumes the scan one character on.
template <typename Accept>
std::size_t scan(std::u16string_view text, std::u16string_view searchText, std::size_t from,
                 Accept accept)
{
    const std::size_t n = searchText.size();
    if (n > text.size() || from > text.size() - n)
        return std::u16string_view::npos;
    const std::size_t candidates = text.size() - n + 1; // starts 0 to size - n
    if (n == 0) { // occurs at every position of the text, but not past its end
        for (std::size_t i = from; i < text.size(); ++i)
            if (accept(i))
                return i;
        return std::u16string_view::npos;
    }
    const char16_t* data = text.data();
    const char16_t first = searchText[0];
    const std::u16string_view rest = searchText.substr(1);

    std::size_t i = from;
    while (i < candidates) {
        while (i + kScanBlock <= candidates && !blockHolds(data + i, first))
            i += kScanBlock;
        const std::size_t end = std::min(candidates, i + kScanBlock);
        for (; i < end; ++i)
            if (data[i] == first && std::u16string_view(data + i + 1, n - 1) == rest && accept(i))
                return i;
    }
    return std::u16string_view::npos;
}

// The last occurrence of searchText in text that begins before end (counted from 0) and that
// accept takes, or npos. The mirror of scan: blocks are skipped downwards, from end.
template <typename Accept>
std::size_t scanBack(std::u16string_view text, std::u16string_view searchText, std::size_t end,
                     Accept accept)
{
    const std::size_t n = searchText.size();
    if (n > text.size())
        return std::u16string_view::npos;
    if (n == 0) { // occurs at every position of the text, but not past its end
        for (std::size_t i = std::min(end, text.size()); i > 0; --i)
            if (accept(i - 1))
                return i - 1;
        return std::u16string_view::npos;
    }
    const char16_t* data = text.data();
    const char16_t first = searchText[0];
    const std::u16string_view rest = searchText.substr(1);

    std::size_t i = std::min(end, text.size() - n + 1); // the candidates left are 0 to i - 1
    while (i > 0) {
        while (i >= kScanBlock && !blockHolds(data + i - kScanBlock, first))
            i -= kScanBlock;
        const std::size_t stop = i > kScanBlock ? i - kScanBlock : 0;
        while (i > stop) {
            --i;
            if (data[i] == first && std::u16string_view(data + i + 1, n - 1) == rest && accept(i))
                return i;
        }
    }
    return std::u16string_view::npos;
}

// Whether the occurrence at a position (counted from 0) stands as a whole word.
auto wholeWordAt(const FindFields& fields)
{
    const auto n = static_cast<std::int64_t>(fields.SearchText.size());
    return [&fields, n](std::size_t at) {
        const auto p = static_cast<std::int64_t>(at) + 1;
        return IsWholeWord(fields, position(p - 1), position(p + n));
    };
}

constexpr auto anywhere = [](std::size_t) { return true; };

// A hit becomes the last position and the selection: SelStart first, as writing it drops the
// selection, then SelLength.
void selectHit(FindFields& fields, TextView& view, std::int32_t hit)
{
    fields.LastPos = hit;
    view.setSelStart(hit - 1);
    view.setSelLength(position(static_cast<std::int64_t>(fields.SearchText.size())));
}

} // namespace

std::int32_t FindFrom(const FindFields& fields, std::int32_t start)
{
    const std::u16string_view text = fields.OwnerText;
    const std::u16string_view searchText = fields.SearchText;
    const auto m = static_cast<std::int64_t>(text.size());

    std::int64_t from = start;
    if (from > m || from < 1)
        from = 1;
    // Past the end of the text there is nothing to find, not even the empty text.
    if (from > m)
        return 0;
    const auto first = static_cast<std::size_t>(from - 1);
    const std::size_t found = fields.WholeWord == 1
                                  ? scan(text, searchText, first, wholeWordAt(fields))
                                  : scan(text, searchText, first, anywhere);
    return found == std::u16string_view::npos ? 0 : position(static_cast<std::int64_t>(found) + 1);
}

std::int32_t FindBackFrom(const FindFields& fields, std::int32_t before)
{
    const std::u16string_view text = fields.OwnerText;
    const std::u16string_view searchText = fields.SearchText;
    if (before <= 1)
        return 0;
    // The positions (from 1) before `before` are the indices (from 0) below before - 1.
    const auto end = static_cast<std::size_t>(before - 1);
    const std::size_t found = fields.WholeWord == 1
                                  ? scanBack(text, searchText, end, wholeWordAt(fields))
                                  : scanBack(text, searchText, end, anywhere);
    return found == std::u16string_view::npos ? 0 : position(static_cast<std::int64_t>(found) + 1);
}

bool IsWholeWord(const FindFields& fields, std::int32_t before, std::int32_t after)
{
    const std::u16string_view text = fields.OwnerText;
    const auto m = static_cast<std::int64_t>(text.size());
    const auto wordAt = [&](std::int64_t at) {
        return at >= 1 && at <= m && isWordCharacter(text[static_cast<std::size_t>(at - 1)]);
    };
    return !wordAt(before) && !wordAt(after);
}

void Find(FindFields& fields, TextView& view, MessageBoxService& messages)
{
    const std::int32_t next =
        fields.LastPos < std::numeric_limits<std::int32_t>::max() ? fields.LastPos + 1 : 1;
    std::int32_t hit = FindFrom(fields, next);
    if (hit == 0)
        hit = FindFrom(fields, 1);
    if (hit == 0) {
        messages.show(kNoResultsMessage, kApplicationTitle);
        return;
    }
    selectHit(fields, view, hit);
}

void FindBack(FindFields& fields, TextView& view, MessageBoxService& messages)
{
    std::int32_t hit = FindBackFrom(fields, fields.LastPos);
    if (hit == 0) // round to the end: everything before the position just past it
        hit = FindBackFrom(fields, std::numeric_limits<std::int32_t>::max());
    if (hit == 0) {
        messages.show(kNoResultsMessage, kApplicationTitle);
        return;
    }
    selectHit(fields, view, hit);
}

} // namespace tvt
