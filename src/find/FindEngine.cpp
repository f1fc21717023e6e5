#include "find/FindEngine.h"

#include "app/ApplicationInfo.h"
#include "platform/MessageBoxService.h"
#include "platform/TextView.h"

#include <limits>

namespace tvt {

namespace {

// Positions within the text; the documents stay far below 2^31 characters.
std::int32_t position(std::int64_t value)
{
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value > kMax ? kMax : value);
}

} // namespace

std::int32_t FindFrom(const FindFields& fields, std::int32_t start)
{
    const std::u16string_view text = fields.OwnerText;
    const std::u16string_view searchText = fields.SearchText;
    const auto n = static_cast<std::int64_t>(searchText.size());
    const auto m = static_cast<std::int64_t>(text.size());

    std::int64_t from = start;
    if (from > m || from < 1)
        from = 1;
    while (from <= m) {
        const std::size_t found = text.find(searchText, static_cast<std::size_t>(from - 1));
        if (found == std::u16string_view::npos)
            return 0;
        const auto p = static_cast<std::int64_t>(found) + 1;
        if (fields.WholeWord != 1 || IsWholeWord(fields, position(p - 1), position(p + n)))
            return position(p);
        from = p + 1;
    }
    return 0;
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
    fields.LastPos = hit;
    view.setSelStart(hit - 1);
    view.setSelLength(position(static_cast<std::int64_t>(fields.SearchText.size())));
}

} // namespace tvt
