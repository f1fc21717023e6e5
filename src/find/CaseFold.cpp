#include "find/CaseFold.h"

#include <cwctype>

namespace tvt {

namespace {

constexpr bool isSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

constexpr char16_t foldAscii(char16_t c)
{
    return static_cast<char16_t>(c + (static_cast<char16_t>(c - u'A') < 26 ? 32 : 0));
}

} // namespace

char16_t foldCase(char16_t c)
{
    if (c < 0x80)
        return foldAscii(c);
    if (isSurrogate(c))
        return c;
    const auto lower = static_cast<char32_t>(std::towlower(static_cast<std::wint_t>(c)));
    // A mapping that would leave the 16-bit range, or land on half a pair, is not one for one.
    if (lower > 0xFFFF || isSurrogate(lower))
        return c;
    return static_cast<char16_t>(lower);
}

void foldInto(std::u16string& out, std::u16string_view text)
{
    const std::size_t size = text.size();
    if (out.size() != size) {
        out.clear();
        out.resize(size);
    }
    const char16_t* from = text.data();
    char16_t* to = out.data();

    // The documents are ASCII almost throughout: a block without any other character takes a
    // loop that the compiler turns into vector code.
    constexpr std::size_t kBlock = 32;
    std::size_t i = 0;
    for (; i + kBlock <= size; i += kBlock) {
        char16_t any = 0;
        for (std::size_t k = 0; k < kBlock; ++k)
            any = static_cast<char16_t>(any | from[i + k]);
        if (any < 0x80) {
            for (std::size_t k = 0; k < kBlock; ++k)
                to[i + k] = foldAscii(from[i + k]);
        } else {
            for (std::size_t k = 0; k < kBlock; ++k)
                to[i + k] = foldCase(from[i + k]);
        }
    }
    for (; i < size; ++i)
        to[i] = foldCase(from[i]);
}

std::u16string folded(std::u16string_view text)
{
    std::u16string out;
    foldInto(out, text);
    return out;
}

} // namespace tvt
