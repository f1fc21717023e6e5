/*
 * Feeds cvarlist and cmdlist text, held in strings, to readConsoleDump and checks the rows, the
 * count flag and the errors that come back. One test covers line ends and the splitting of cells,
 * and the other two run tables of cases: framing that must leave the rows unchanged, and faults
 * that must give one exact message and line number. The accepted cases are built around the same
 * two rows, so one plain reading serves as the yardstick for every framed one. The refused cases
 * are mostly put together from one minimal good row and a faulty line before, between or after
 * such rows.
 */
#include "documents/ConsoleDump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvt {
namespace {

// The three lines end in CR LF, in LF and in nothing, so a reader that needs a final line break
// would lose the last row.
TEST(ConsoleDump, ReadsOneRowPerLineWhateverTheLineEnds)
{
    const ConsoleDumpReadResult read = readConsoleDump(
        "sv_cheats : 1 : , nf : Allow cheats such as impulse 101\r\n"
        "say : cmd :  : a : b\n"
        "_restart                                 : cmd      :                  : ");
    ASSERT_TRUE(read.ok()) << read.error;
    // Stops the test here on a wrong count, because the checks below index rows 0 to 2.
    ASSERT_EQ(read.rows.size(), 3u);
    EXPECT_EQ(read.rows[0].description, "Allow cheats such as impulse 101");
    // The first three separators split the line and the rest is description: "say : cmd :  : a :
    // b" gives the name say, the value cmd, no flags and the text "a : b", its own " : " kept.
    EXPECT_EQ(read.rows[1].description, "a : b");
    // The cell is "cmd" followed by fill, so the padding has to go before the value is compared
    // with "cmd".
    EXPECT_TRUE(read.rows[2].isCommand());
    // The line ends in ": " with nothing after it. That last blank completes the third separator,
    // so trimming the line's end before splitting would leave two separators and no row.
    EXPECT_EQ(read.rows[2].description, "");
}

// Two rows as the console lays them out, and the same rows framed as it prints them.
const std::string kRows =
    "sv_cheats                                : 0        : , nf             : Allow cheats\n"
    "say                                      : cmd      :                  : Display player message\n";
// The length is not part of the rule: other cases frame their rows with one, three or five dashes.
const std::string kRule = std::string(60, '-');

// The first of kRows with its name's fill made as long as a line may be.
std::string rowOfTheLongestLine(std::size_t longer = 0)
{
    // The tail's size counts its line break, which is no part of the line's length, hence the 1
    // taken off below.
    const std::string tail = " : 0 : , nf : Allow cheats\n";
    const std::string name = "sv_cheats";
    // With a limit of 65,536 the fill is 65,536 - 9 for the name - 26 for the tail, which is
    // 65,501 blanks. Passing 1 as longer gives the shortest line that must be refused.
    return name + std::string(kLongestDumpLine + longer - name.size() - (tail.size() - 1), ' ') +
           tail;
}

// Each case carries a label because many of these texts differ just in blanks or line ends, which
// a failure message would not show.
struct FramedDump {
    const char* what;
    std::string text;
    bool counted; // whether a count line confirmed the rows
};

TEST(ConsoleDump, SkipsTheConsolesOwnFramingAroundTheRows)
{
    const std::vector<ConsoleRow> bare = readConsoleDump(kRows).rows;
    // Needed before the comparisons: if the plain rows failed to read, bare would be empty and
    // would equal the empty result of any framed case that failed too.
    ASSERT_EQ(bare.size(), 2u);
    // Every LF of the framed listing becomes CR LF, so the same content is tried with both line
    // ends.
    std::string crlf;
    for (const char c :
         "cvar list\n" + kRule + "\n" + kRows + kRule + "\n" + "2 total convars/concommands\n")
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const std::vector<FramedDump> cases = {
        {"pasted whole, CR LF", crlf, true},
        {"pasted whole, LF, no end of line after the count",
         "cvar list\n" + kRule + "\n" + kRows + kRule + "\n2 total convars/concommands", true},
        {"the command list's title", "cmdlist\n" + kRule + "\n" + kRows + kRule + "\n", false},
        {"a byte order mark before the rows", "\xEF\xBB\xBF" + kRows, false},
        {"a byte order mark before the title",
         "\xEF\xBB\xBF"
         "cvar list\r\n" +
             kRows,
         false},
        {"empty lines at the end", kRows + "\n\r\n  \n\t\n", false},
        {"empty lines after the count", kRows + "2 total convars/concommands\r\n\r\n\r\n", true},
        {"trailing blanks on framing lines",
         "cvar list \t\r\n---  \r\n" + kRows + "- \n2 total convars/concommands   \n", true},
        {"leading blanks on framing lines, as the console pads its count",
         "  cvar list\n\t" + kRule + "\n" + kRows + " \t" + kRule +
             "\n  2 total convars/concommands\n",
         true},
        {"rules of one dash, several of them", "-\n-\n" + kRows + "-\n-\n", false},
        {"a count with no rule, and leading zeros", kRows + "002 total convars/concommands\n",
         true},
        {"a row as long as a line may be, its fill dropped",
         rowOfTheLongestLine() + kRows.substr(kRows.find('\n') + 1), false},
    };
    for (const FramedDump& framed : cases) {
        const ConsoleDumpReadResult read = readConsoleDump(framed.text);
        EXPECT_TRUE(read.ok()) << framed.what << ": line " << read.errorLine << ": " << read.error;
        // Whole rows are compared, so framing may not alter any cell. The longest row also
        // matches, though its fill differs, because fill is dropped from the cells.
        EXPECT_EQ(read.rows, bare) << framed.what;
        EXPECT_EQ(read.counted, framed.counted) << framed.what;
    }
}

struct BrokenDump {
    std::string text;
    // Counted from 1 over the lines of the text, with skipped titles, rules and empty lines
    // included; a dump without rows gives 1.
    std::size_t line;
    std::string error;
};

std::string repeated(const std::string& text, std::size_t times)
{
    // Used for 1,001 rows, enough to show that line numbers and row counts above 999 are printed
    // with a comma.
    std::string all;
    for (std::size_t i = 0; i < times; ++i)
        all += text;
    return all;
}

TEST(ConsoleDump, NamesTheFirstLineThatIsNoRow)
{
    // The smallest valid row: a name, a whole number, no flags and no description. Repeating it is
    // no fault, and each copy counts as a row, so two of them against a count of 3 are reported as
    // 2.
    const std::string good = "a : 1 :  : \n";
    const std::string advice = "; run cvarlist in the game's console and save its whole output";
    // This wording applies when no line at all is a row, and quotes the first line that is neither
    // empty nor framing. With a single good row elsewhere, the same "Unknown command" gets the
    // plain separator message instead.
    const auto notADump = [&](const std::string& quoted) {
        return "not a cvarlist or cmdlist output: no line is a console row (name : value : flags : description), this one reads " +
               quoted + advice;
    };
    const std::string cut =
        "copy the whole listing again, or delete the count line to keep the rows as they are";
    const std::string title = "cvar list\n";
    const std::string rule = "-----\n";
    const std::string tooFew =
        "too few separators \" : \" (found 0 of 3; a row is name : value : flags : description)";
    const std::string betweenRows =
        "a rule line stands between rows; rule lines may stand only before the first row and after the last";
    // A valid row after the count puts the blame on the count line, even across an empty line. A
    // line that is no row, such as "b : 1", is blamed itself.
    const std::string countBeforeRow =
        "the count line stands before a row; it may stand only after the last row";
    // Some inputs sit on an edge. 18446744073709551617 is 2^64 + 1, which would wrap to 1 in 64
    // bits and so agree with the one row present; it must be reported as too large. In "x\r\r\n"
    // one CR belongs to the line end and the other is a bad character at column 17. The text with
    // a NUL is given its length, 11, since a plain literal would stop at the NUL.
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
        {"", 1, "the dump holds no rows" + advice},
        {"\xEF\xBB\xBF", 1, "the dump holds no rows" + advice},
        {"\n\n", 1, "the dump holds no rows" + advice},
        // The skipped lines count: the line named is the line of the file.
        {title + rule + good + "b : 1\n", 4,
         "too few separators \" : \" (found 1 of 3; a row is name : value : flags : description)"},
        {"\xEF\xBB\xBF" + good + "\xEF\xBB\xBF" + good, 2,
         "column 1: character code 239 is not printable ASCII"},
        // A title with no rows.
        {title + rule + rule, 1,
         "the dump holds no rows, only the console's title, rule and count lines" + advice},
        {title + rule + "0 total convars/concommands\n", 1,
         "the dump holds no rows, only the console's title, rule and count lines" + advice},
        // The output of some other command: no line of it is a row.
        {"Unknown command \"cvarlst\"\n", 1, notADump("\"Unknown command \"cvarlst\"\"")},
        {"] cvarlist\n\nUnknown command\n", 1, notADump("\"] cvarlist\"")},
        {"\nbind \"`\" \"toggleconsole\"\n", 2, notADump("\"bind \"`\" \"toggleconsole\"\"")},
        {title + rule + "status: 1 player\n" + rule + "2 total convars/concommands\n", 3,
         notADump("\"status: 1 player\"")},
        {std::string("\x1b[2Jlog\0\r\x7f\n", 11), 1, notADump("\"\\x1b[2Jlog\\x00\\x0d\\x7f\"")},
        {std::string(kLongestDumpLine + 1, 'x'), 1,
         notADump("\"" + std::string(80, 'x') + "\"... (65,537 bytes in all)")},
        // One bad line among rows is named as it is.
        {"Unknown command\n" + good, 1, tooFew},
        {good + "Unknown command\n", 2, tooFew},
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
         "the count line (line 6, \"3 total convars/concommands\") says 3 rows, but the dump holds 2; " +
             cut},
        {good + good + good + " \t2 total convars/concommands \r\n", 4,
         "the count line (line 4, \"2 total convars/concommands\") says 2 rows, but the dump holds 3; " +
             cut},
        {repeated(good, 1001) + "2190 total convars/concommands\n", 1002,
         "the count line (line 1,002, \"2190 total convars/concommands\") says 2,190 rows, but the dump holds 1,001; " +
             cut},
        {good + "18446744073709551617 total convars/concommands\n", 2,
         "the count line (line 2, \"18446744073709551617 total convars/concommands\") says more than 18,446,744,073,709,551,615 rows, but the dump holds 1; " +
             cut},
        {good + std::string(1000, '0') + "2 total convars/concommands\n", 2,
         "the count line (line 2, \"" + std::string(80, '0') +
             "\"... (1,027 bytes in all)) says 2 rows, but the dump holds 1; " + cut},
        // A line longer than any the console prints, refused before it is read.
        {good + rowOfTheLongestLine(1), 2,
         "the line is 65,537 bytes long; no line of the console's listing passes 65,536"},
        {good + "b : " + std::string(kLongestDumpLine, '7') + " :  : \n", 2,
         "the line is 65,546 bytes long; no line of the console's listing passes 65,536"},
        // Cells quoted short, however long.
        {good + "b : " + std::string(1000, '7') + " :  : \n", 2,
         "the value \"" + std::string(80, '7') + "\"... (1,000 bytes in all) is out of range"},
        {good + "b : 1 : , " + std::string(1000, 'x') + " : help\n", 2,
         "unknown flag \"" + std::string(80, 'x') +
             "\"... (1,000 bytes in all) (the flags are \"a\", \"nf\", \"sv\", \"cl\" and \"rep\")"},
        // Lines that look like framing but are not the console's.
        {"cvarlist\n" + good, 1, tooFew},
        {"] cvarlist\n" + good, 1, tooFew},
        {"Cvar List\n" + good, 1, tooFew},
        {"cvar  list\n" + good, 1, tooFew},
        {"cvar list:\n" + good, 1, tooFew},
        {"--- ---\n" + good, 1, tooFew},
        {"=====\n" + good, 1, tooFew},
        {good + "1 total convars\n", 2, tooFew},
        {good + "1 total convars/concommands.\n", 2, tooFew},
        {good + "1  total convars/concommands\n", 2, tooFew},
        {good + "total convars/concommands\n", 2, tooFew},
        {good + "-1 total convars/concommands\n", 2, tooFew},
    };
    for (const BrokenDump& broken : cases) {
        const ConsoleDumpReadResult read = readConsoleDump(broken.text);
        // Some texts run past 65,536 bytes, so a failure prints the first 200 at most.
        const std::string shown = broken.text.substr(0, 200);
        EXPECT_FALSE(read.ok()) << shown;
        EXPECT_EQ(read.errorLine, broken.line) << shown;
        EXPECT_EQ(read.error, broken.error) << shown;
        // Rows read before the fault are not handed out: a caller gets the whole listing or none
        // of it.
        EXPECT_TRUE(read.rows.empty()) << shown;
        // Holds also where a count line was read but disagreed with the rows, as with 3 against 2.
        EXPECT_FALSE(read.counted) << shown;
    }
}

} // namespace
} // namespace tvt
