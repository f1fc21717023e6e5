#include "documents/ConsoleDump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvt {
namespace {

TEST(ConsoleDump, ReadsOneRowPerLineWhateverTheLineEnds)
{
    const ConsoleDumpReadResult read = readConsoleDump(
        "sv_cheats : 1 : , nf : Allow cheats such as impulse 101\r\n"
        "say : cmd :  : a : b\n"
        "_restart                                 : cmd      :                  : ");
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(read.rows.size(), 3u);
    EXPECT_EQ(read.rows[0].description, "Allow cheats such as impulse 101");
    EXPECT_EQ(read.rows[1].description, "a : b");
    EXPECT_TRUE(read.rows[2].isCommand());
    EXPECT_EQ(read.rows[2].description, "");
}

struct BrokenDump {
    std::string text;
    std::size_t line;
    std::string error;
};

TEST(ConsoleDump, NamesTheFirstLineThatIsNoRow)
{
    const std::string good = "a : 1 :  : \n";
    const std::vector<BrokenDump> cases = {
        {good + good + "b : 1\n" + good, 3,
         "too few separators \" : \" (found 1 of 3; a row is name : value : flags : description)"},
        {good + "b : 0.5 :  : \n", 2, "the value \"0.5\" is neither a whole number nor \"cmd\""},
        {"b : 1 : , xx : \n" + good, 1,
         "unknown flag \"xx\" (the flags are \"a\", \"nf\", \"sv\", \"cl\" and \"rep\")"},
        {good + "\n" + good, 2, "an empty line is not a row"},
        {good + "\r\n", 2, "an empty line is not a row"},
        {good + "b : 1 : , sv : x\r\r\n", 2, "column 17: character code 13 is not printable ASCII"},
        {"", 1, "the dump holds no rows"},
    };
    for (const BrokenDump& broken : cases) {
        const ConsoleDumpReadResult read = readConsoleDump(broken.text);
        EXPECT_FALSE(read.ok()) << broken.text;
        EXPECT_EQ(read.errorLine, broken.line) << broken.text;
        EXPECT_EQ(read.error, broken.error) << broken.text;
        EXPECT_TRUE(read.rows.empty()) << broken.text;
    }
}

} // namespace
} // namespace tvt
