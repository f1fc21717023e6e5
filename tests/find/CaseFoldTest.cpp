#include "find/CaseFold.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwctype>
#include <string>

namespace tvt {
namespace {

TEST(CaseFold, LowersAToZAndLeavesTheRestOfAsciiAlone)
{
    for (char16_t c = 0; c < 0x80; ++c) {
        const char16_t expected = (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
        EXPECT_EQ(foldCase(c), expected) << int(c);
    }
}

TEST(CaseFold, OneCharacterStaysOneCharacter)
{
    // U+0130 lowers to two characters in full Unicode casing; a surrogate pair stays a pair.
    const std::u16string text = u"\u0130STANBUL \U0001F600 \u00C4RGER \uFF21";
    const std::u16string out = folded(text);
    ASSERT_EQ(out.size(), text.size());
    EXPECT_EQ(out.substr(1, 7), u"stanbul");
    EXPECT_EQ(out.substr(9, 2), text.substr(9, 2));
    EXPECT_EQ(out.substr(13, 5), u"rger ");
}

TEST(CaseFold, FollowsTheLocalesLowerCasingBeyondAscii)
{
    const char* previous = std::setlocale(LC_CTYPE, nullptr);
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_CTYPE, "C.UTF-8") || std::towlower(L'\u00c4') != L'\u00e4') {
        std::setlocale(LC_CTYPE, saved.c_str());
        GTEST_SKIP() << "no locale with Unicode lower-casing here";
    }
    EXPECT_EQ(folded(u"\u00c4\u00d6\u0416\u0391"), u"\u00e4\u00f6\u0436\u03b1");
    std::setlocale(LC_CTYPE, saved.c_str());
}

TEST(CaseFold, FoldingIntoABufferMatchesFoldingEachCharacter)
{
    // Long enough for the block-wise pass, with characters beyond ASCII in some blocks, at
    // block edges and in the tail.
    std::u16string text;
    for (int i = 0; i < 1000; ++i)
        text += static_cast<char16_t>(u' ' + (i * 37) % 95);
    for (std::size_t at : {0u, 31u, 32u, 63u, 500u, 998u})
        text[at] = u'\u00c9';
    std::u16string expected = text;
    for (char16_t& c : expected)
        c = foldCase(c);

    std::u16string out = u"left over from before, longer or shorter";
    foldInto(out, text);
    EXPECT_EQ(out, expected);
    foldInto(out, std::u16string_view(text).substr(0, 17)); // a shorter text after a longer one
    EXPECT_EQ(out, expected.substr(0, 17));
    foldInto(out, u"");
    EXPECT_TRUE(out.empty());
}

} // namespace
} // namespace tvt
