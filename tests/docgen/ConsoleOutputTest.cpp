// What docgen writes to a Windows console: the UTF-8 it is given, as UTF-16, whole characters at
// a time whatever the pieces it comes in.
#include "ConsoleOutput.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace docgen {
namespace {

TEST(ConsoleOutput, WritesUtf8AsUtf16WholeCharactersAtATime)
{
    const std::string bmp = "\xc3\xb6\xc5\x82\xd0\x96\xe6\xbc\xa2"; // öłЖ漢
    const std::string beyond = "\xf0\x9d\x94\x8a";                  // 𝔊, two UTF-16 units
    const struct {
        const char* what;
        std::vector<std::string> pieces; // written one after another, each flushed
        std::u16string written;          // all the console was given
    } cases[] = {
        {"letters of two, three and four bytes", {bmp + beyond}, u"öłЖ漢𝔊"},
        {"a character split between two writes", {"a\xc3", "\xb6z"}, u"aöz"},
        {"a four-byte character split after each byte", {"\xf0", "\x9d", "\x94", "\x8a!"}, u"𝔊!"},
        {"bytes that begin no character", {"a\xff\x80z"}, u"a\uFFFD\uFFFDz"},
        {"a character begun and never ended", {"a\xe6\xbc"}, u"a\uFFFD\uFFFD"},
        {"more than the buffer holds, a character across its end",
         {std::string(4095, 'x') + "\xc3\xb6"},
         std::u16string(4095, u'x') + u"ö"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::u16string written;
        {
            ConsoleOutput console([&](std::u16string_view text) {
                written += text;
                return true;
            });
            std::ostream stream(&console);
            for (const std::string& piece : c.pieces)
                stream << piece << std::flush;
        }
        EXPECT_EQ(written, c.written);
    }
}

// A console that refuses a write fails the stream, as a full disk fails a file's.
TEST(ConsoleOutput, AWriteTheConsoleRefusesFailsTheStream)
{
    ConsoleOutput console([](std::u16string_view) { return false; });
    std::ostream stream(&console);
    stream << "text" << std::flush;
    EXPECT_TRUE(stream.bad());
}

} // namespace
} // namespace docgen
