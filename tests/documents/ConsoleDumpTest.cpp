/*
 * Checks how readConsoleDump turns pasted console output into rows. One group of cases wraps the
 * same two rows in titles, rules, counts, blank lines and line ends that must be skipped; the
 * other holds dumps that must be refused with an exact line number and message. Both are tables
 * run in a loop with EXPECT, so one failing case does not hide the rest.
 */
#include "documents/ConsoleDump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvt {
namespace {

// The three lines end in CR LF, LF and nothing. Only the first three separators split a row, so "a
// : b" survives whole as a description, and the padded last line shows that column blanks are not
// kept in the value or description.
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

// Two rows as the console lays them out, and the same rows framed as it prints them.
const std::string kRows =
    "sv_cheats                                : 0        : , nf             : Allow cheats\n"
    "say                                      : cmd      :                  : Display player message\n";
// The length is arbitrary: the cases below also use rules of one, three and five dashes.
const std::string kRule = std::string(60, '-');

struct FramedDump {
    const char* what;
    std::string text;
};

TEST(ConsoleDump, SkipsTheConsolesOwnFramingAroundTheRows)
{
    const std::vector<ConsoleRow> bare = readConsoleDump(kRows).rows;
    // Guards the comparisons below: if the bare rows failed to parse, an empty list would equal
    // another empty list.
    ASSERT_EQ(bare.size(), 2u);
    std::string crlf;
    for (const char c :
         "cvar list\n" + kRule + "\n" + kRows + kRule + "\n" + "2 total convars/concommands\n")
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // The byte order mark has a literal of its own before "cvar list" because a hex escape has no
    // length limit: written together, "\xBF" would take the "c" as a further digit.
    const std::vector<FramedDump> cases = {
        {"pasted whole, CR LF", crlf},
        {"pasted whole, LF, no end of line after the count",
         "cvar list\n" + kRule + "\n" + kRows + kRule + "\n2 total convars/concommands"},
        {"the command list's title", "cmdlist\n" + kRule + "\n" + kRows + kRule + "\n"},
        {"a byte order mark before the rows", "\xEF\xBB\xBF" + kRows},
        {"a byte order mark before the title", "\xEF\xBB\xBF"
                                               "cvar list\r\n" +
                                                   kRows},
        {"empty lines at the end", kRows + "\n\r\n  \n\t\n"},
        {"empty lines after the count", kRows + "2 total convars/concommands\r\n\r\n\r\n"},
        {"trailing blanks on framing lines",
         "cvar list \t\r\n---  \r\n" + kRows + "- \n2 total convars/concommands   \n"},
        {"rules of one dash, several of them", "-\n-\n" + kRows + "-\n-\n"},
        {"a count with no rule, and leading zeros", kRows + "002 total convars/concommands\n"},
    };
    for (const FramedDump& framed : cases) {
        const ConsoleDumpReadResult read = readConsoleDump(framed.text);
        EXPECT_TRUE(read.ok()) << framed.what << ": line " << read.errorLine << ": " << read.error;
        EXPECT_EQ(read.rows, bare) << framed.what;
    }
}

struct BrokenDump {
    std::string text;
    std::size_t line;
    std::string error;
};

TEST(ConsoleDump, NamesTheFirstLineThatIsNoRow)
{
    const std::string good = "a : 1 :  : \n";
    const std::string title = "cvar list\n";
    const std::string rule = "-----\n";
    // A line that only resembles framing is read as a row, so it fails for its missing separators.
    // "cvar list:" has a colon but no blanks around it, hence 0 found.
    const std::string tooFew =
        "too few separators \" : \" (found 0 of 3; a row is name : value : flags : description)";
    const std::string betweenRows =
        "a rule line stands between rows; rule lines may stand only before the first row and after the last";
    // A well-formed row after the count puts the blame on the count line, even with an empty line
    // between them. Any other text there, such as "b : 1", is blamed itself as something that may
    // not follow the count.
    const std::string countBeforeRow =
        "the count line stands before a row; it may stand only after the last row";
    const std::vector<BrokenDump> cases = {
        {good + good + "b : 1\n" + good, 3,
         "too few separators \" : \" (found 1 of 3; a row is name : value : flags : description)"},
        {good + "b : 0.5 :  : \n", 2, "the value \"0.5\" is neither a whole number nor \"cmd\""},
        {"b : 1 : , xx : \n" + good, 1,
         "unknown flag \"xx\" (the flags are \"a\", \"nf\", \"sv\", \"cl\" and \"rep\")"},
        {good + "\n" + good, 2, "an empty line is not a row"},
        {good + "\r\n\r\n" + good, 2, "an empty line is not a row"},
        {"\n" + good, 1, "an empty line is not a row"},
        {good + "b : 1 : , sv : x\r\r\n", 2, "column 17: character code 13 is not printable ASCII"},
        {"", 1, "the dump holds no rows"},
        {"\xEF\xBB\xBF", 1, "the dump holds no rows"},
        {"\n\n", 1, "the dump holds no rows"},
        // The skipped lines count: the line named is the line of the file.
        {title + rule + good + "b : 1\n", 4,
         "too few separators \" : \" (found 1 of 3; a row is name : value : flags : description)"},
        {"\xEF\xBB\xBF" + good + "\xEF\xBB\xBF" + good, 2,
         "column 1: character code 239 is not printable ASCII"},
        // A title with no rows.
        {title + rule + rule, 1,
         "the dump holds no rows, only the console's title, rule and count lines"},
        {title + rule + "0 total convars/concommands\n", 1,
         "the dump holds no rows, only the console's title, rule and count lines"},
        // Framing lines where the console does not print them.
        {good + rule + good, 2, betweenRows},
        {title + rule + good + good + rule + rule + good + rule, 5, betweenRows},
        {good + rule + "\n" + good, 3, "an empty line is not a row"},
        {good + "2 total convars/concommands\n" + good, 2, countBeforeRow},
        {good + rule + "2 total convars/concommands\n" + good, 3, countBeforeRow},
        {"1 total convars/concommands\n" + good, 1, countBeforeRow},
        {good + title, 2, "the title \"cvar list\" may stand only on the first line"},
        {rule + "cmdlist\n" + good, 2, "the title \"cmdlist\" may stand only on the first line"},
        {good + "1 total convars/concommands\n" + rule, 3,
         "only empty lines may follow the count line (line 2)"},
        {good + "1 total convars/concommands\n1 total convars/concommands\n", 3,
         "only empty lines may follow the count line (line 2)"},
        {good + "1 total convars/concommands\n\n" + title, 4,
         "only empty lines may follow the count line (line 2)"},
        {good + "1 total convars/concommands\n\n" + good, 2, countBeforeRow},
        {good + "1 total convars/concommands\nb : 1\n", 3,
         "only empty lines may follow the count line (line 2)"},
        // A count that is not the number of rows: a listing cut short, or rows added to it.
        {title + rule + good + good + rule + "3 total convars/concommands\n", 6,
         "the count line says 3 rows, but the dump holds 2; copy the whole listing again, or delete the count line to keep the rows as they are"},
        {good + good + good + "2 total convars/concommands\r\n", 4,
         "the count line says 2 rows, but the dump holds 3; copy the whole listing again, or delete the count line to keep the rows as they are"},
        {good + "18446744073709551617 total convars/concommands\n", 2,
         "the count line says 18446744073709551617 rows, but the dump holds 1; copy the whole listing again, or delete the count line to keep the rows as they are"},
        // Lines that look like framing but are not the console's.
        {"cvarlist\n" + good, 1, tooFew},
        {"] cvarlist\n" + good, 1, tooFew},
        {"Cvar List\n" + good, 1, tooFew},
        {" cvar list\n" + good, 1, tooFew},
        {"cvar  list\n" + good, 1, tooFew},
        {"cvar list:\n" + good, 1, tooFew},
        {"--- ---\n" + good, 1, tooFew},
        {" ---\n" + good, 1, tooFew},
        {"=====\n" + good, 1, tooFew},
        {good + "1 total convars\n", 2, tooFew},
        {good + "1 total convars/concommands.\n", 2, tooFew},
        {good + " 1 total convars/concommands\n", 2, tooFew},
        {good + "1  total convars/concommands\n", 2, tooFew},
        {good + "total convars/concommands\n", 2, tooFew},
        {good + "-1 total convars/concommands\n", 2, tooFew},
    };
    for (const BrokenDump& broken : cases) {
        const ConsoleDumpReadResult read = readConsoleDump(broken.text);
        EXPECT_FALSE(read.ok()) << broken.text;
        EXPECT_EQ(read.errorLine, broken.line) << broken.text;
        EXPECT_EQ(read.error, broken.error) << broken.text;
        // Many of these dumps hold good rows ahead of the bad line; those must not be returned
        // either.
        EXPECT_TRUE(read.rows.empty()) << broken.text;
    }
}

} // namespace
} // namespace tvt
