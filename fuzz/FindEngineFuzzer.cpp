// The find engine against a plain reference search written out here: the same hit for every
// start, option and text, control codes, DEL and characters above 127 included.
#include "find/FindEngine.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool referenceWordCharacter(char16_t c)
{
    if (c > 127)
        return false;
    const int folded = c | 32;
    return (folded >= 48 && folded <= 57) || (folded >= 97 && folded <= 122) || folded == 127;
}

// The search as the dialog describes it, one candidate at a time, positions from 1.
std::int32_t referenceFindFrom(const std::u16string& what, const std::u16string& text,
                               bool wholeWord, std::int32_t start)
{
    const auto n = static_cast<std::int32_t>(what.size());
    const auto m = static_cast<std::int32_t>(text.size());
    if (start > m)
        start = 1;
    while (start <= m) {
        std::int32_t p = 0;
        for (std::int32_t i = start; i + n - 1 <= m; ++i)
            if (text.compare(std::size_t(i - 1), std::size_t(n), what) == 0) {
                p = i;
                break;
            }
        if (!wholeWord || p == 0)
            return p;
        const bool beforeIsWord = p - 1 >= 1 && referenceWordCharacter(text[std::size_t(p - 2)]);
        const bool afterIsWord = p + n <= m && referenceWordCharacter(text[std::size_t(p + n - 1)]);
        if (!beforeIsWord && !afterIsWord)
            return p;
        start = p + 1;
    }
    return 0;
}

// Characters from the bytes: most from a small alphabet so that hits happen, some anywhere in
// the 16-bit range.
char16_t character(std::uint8_t a, std::uint8_t b)
{
    static constexpr char16_t kAlphabet[] = u"ab_A \n\t\x10\x19\x7f\xe9.0";
    if (a & 0x80)
        return static_cast<char16_t>(((a & 0x7f) << 8) | b);
    return kAlphabet[b % (sizeof kAlphabet / sizeof kAlphabet[0] - 1)];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2 || size > 2048)
        return 0;
    const bool wholeWord = data[0] & 1;
    const std::size_t searchLength = (data[0] >> 1) % 6;
    std::u16string chars;
    for (std::size_t i = 1; i + 1 < size; i += 2)
        chars += character(data[i], data[i + 1]);
    const std::size_t cut = std::min(searchLength, chars.size());

    tvt::FindFields fields;
    fields.WholeWord = wholeWord ? 1 : 0;
    fields.SearchText = chars.substr(0, cut);
    fields.OwnerText = chars.substr(cut);
    const auto m = static_cast<std::int32_t>(fields.OwnerText.size());
    for (char16_t c : chars)
        if (tvt::isWordCharacter(c) != referenceWordCharacter(c))
            std::abort();
    for (std::int32_t start = 1; start <= m + 2; ++start)
        if (tvt::FindFrom(fields, start) !=
            referenceFindFrom(fields.SearchText, fields.OwnerText, wholeWord, start))
            std::abort();
    return 0;
}
