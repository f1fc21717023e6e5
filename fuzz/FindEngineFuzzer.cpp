// The find engine against a plain reference search written out here: the same hit for every
// start, option and text, control codes, DEL and characters above 127 included, whether the
// engine searches a folded copy of the text or the text where it lies, folding as it compares,
// and the Find command's one wrap-around the same as a second search from the start.
#include "find/CaseFold.h"
#include "find/FindEngine.h"
#include "platform/MessageBoxService.h"
#include "platform/TextView.h"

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

// The text as the dialog compares it without Match case: A to Z lowered, the rest of ASCII as
// it is, every other character as the engine's case folding gives it.
std::u16string referenceFolded(const std::u16string& text)
{
    std::u16string out = text;
    for (char16_t& c : out)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c + 32);
        else if (c > 127)
            c = tvt::foldCase(c);
    return out;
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

// A document area that only takes the selection.
class SelectionSink final : public tvt::TextView {
public:
    std::u16string Text() const override { return {}; }
    std::int32_t SelStart() const override { return 0; }
    void setSelStart(std::int32_t) override {}
    std::int32_t SelLength() const override { return 0; }
    void setSelLength(std::int32_t) override {}
    std::u16string SelText() const override { return {}; }
};

class NoMessages final : public tvt::MessageBoxService {
public:
    void show(std::u16string_view, std::u16string_view) override { ++shown; }
    int shown = 0;
};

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

    // As written (Match case), the copy is the text itself; without Match case the copy is the
    // folded text, and the text where it lies is folded as it is compared.
    const std::u16string written = chars.substr(cut);
    const std::u16string foldedText = referenceFolded(written);
    struct Way {
        std::u16string searchText;
        const std::u16string* copy;
        tvt::TextCase textCase;
    };
    const Way ways[] = {
        {chars.substr(0, cut), &written, tvt::TextCase::AsWritten},
        {referenceFolded(chars.substr(0, cut)), &foldedText, tvt::TextCase::Folded}};
    for (char16_t c : chars)
        if (tvt::isWordCharacter(c) != referenceWordCharacter(c))
            std::abort();
    const auto m = static_cast<std::int32_t>(written.size());
    for (const Way& way : ways) {
        tvt::FindFields fields;
        fields.WholeWord = wholeWord ? 1 : 0;
        fields.SearchText = way.searchText;
        fields.OwnerText = *way.copy;
        const tvt::FindText inPlace{written, way.textCase};
        for (std::int32_t start = 1; start <= m + 2; ++start) {
            const std::int32_t expected =
                referenceFindFrom(fields.SearchText, *way.copy, wholeWord, start);
            if (tvt::FindFrom(fields, start) != expected ||
                tvt::FindFrom(fields, inPlace, start) != expected)
                std::abort();
            SelectionSink view;
            NoMessages messages;
            fields.LastPos = start - 1;
            tvt::FindNext(fields, inPlace, view, messages);
            const std::int32_t wrapped =
                expected != 0 ? expected
                              : referenceFindFrom(fields.SearchText, *way.copy, wholeWord, 1);
            if ((messages.shown == 0 ? fields.LastPos : 0) != wrapped)
                std::abort();
        }
    }
    return 0;
}
