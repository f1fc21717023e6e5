/*
 * Checks that a console row and its line of text turn into one another without loss, and that a
 * line that can't be read is refused with an exact message. A table of rows and lines drives
 * formatConsoleRow and parseConsoleRow from the same entries, so a layout change made on one side
 * alone shows up. The other tests pin the column positions, the order flags are written in, and
 * the reading of rows that aren't padded. A parse result is asked ok() before its row is used; on
 * a failure its error is compared word for word.
 */
#include "documents/ConsoleRowFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvt {
namespace {

// A command is marked by having no value: std::nullopt is what the format writes as "cmd" in the
// value column, and what reading "cmd" gives back.
ConsoleRow command(std::string name, std::string description = {})
{
    return {std::move(name), std::nullopt, {}, std::move(description)};
}

// The value is passed as text, so that "007" and "-0" stay distinct from "7" and "0" when rows are
// compared.
ConsoleRow variable(std::string name, std::string value, ConsoleFlags flags,
                    std::string description = {})
{
    return {std::move(name), std::move(value), flags, std::move(description)};
}

using enum ConsoleFlag;

struct LayoutCase {
    ConsoleRow row;
    std::string line;
};

// Each row as the console lays it out, and read back from that line to the same row.
const std::vector<LayoutCase> kLayouts = {
    {command("_restart"),
     "_restart                                 : cmd      :                  : "},
    {variable("_fov", "0", {Cl}, "Automates fov command to server."),
     "_fov                                     : 0        : , cl             : Automates fov command to server."},
    {variable("footstep_pc_vol", "0", {A, Nf, Sv, Rep}, "PC Step sound volume"),
     "footstep_pc_vol                          : 0        : , a, nf, sv, rep : PC Step sound volume"},
    {variable("mat_depthbias_decal", "-262144", {}),
     "mat_depthbias_decal                      : -262144  :                  : "},
    {variable("werewolf_translated_enemy_position_tolerance", "0", {Sv}),
     "werewolf_translated_enemy_position_tolerance : 0        : , sv             : "},
    {variable(
         "debug_player_on_head", "3", {Sv},
         "What should I do if the player is on my head?  0 - run only : 1 - allow dive : 2 - allow fall."),
     "debug_player_on_head                     : 3        : , sv             : What should I do if the player is on my head?  0 - run only : 1 - allow dive : 2 - allow fall."},
    // the value as the dump writes it, not as the number it stands for
    {variable("leading_zero", "007", {}),
     "leading_zero                             : 007      :                  : "},
    {variable("negative_zero", "-0", {}),
     "negative_zero                            : -0       :                  : "},
    // cells wider than their columns are written whole, like a long name
    {variable("big", "1234567890", {A, Nf, Sv, Cl, Rep}, "x"),
     "big                                      : 1234567890 : , a, nf, sv, cl, rep : x"},
    {command("vroll", "{trait_name}{difficulty #}  two  spaces "),
     "vroll                                    : cmd      :                  : {trait_name}{difficulty #}  two  spaces "},
};

// The debug_player_on_head row has " : " twice in its description, which shows that a line is
// split at its first three separators and the rest is left alone. The vroll row shows that double
// and trailing spaces in a description survive reading.
TEST(ConsoleRowFormat, LaysOutAndReadsBackEachRow)
{
    for (const LayoutCase& layout : kLayouts) {
        EXPECT_EQ(formatConsoleRow(layout.row), layout.line);
        const ConsoleRowParseResult parsed = parseConsoleRow(layout.line);
        // A failed parse ends the test here, so the comparison below has a row that was really
        // read.
        ASSERT_TRUE(parsed.ok()) << layout.line << ": " << parsed.error;
        EXPECT_EQ(parsed.row, layout.row) << layout.line;
    }
}

TEST(ConsoleRowFormat, EmptyDescriptionEndsInTheSeparatorsSpaceAndALongNamePushesRight)
{
    const std::string plain = formatConsoleRow(variable("a", "0", {Sv}));
    const std::string pushed =
        formatConsoleRow(variable("werewolf_translated_enemy_position_tolerance", "0", {Sv}));
    // 40 for the name, 8 for the value, 16 for the flags and three separators of 3 make 73, with
    // nothing after the last one.
    EXPECT_EQ(plain.size(), 73u);
    // The name has 44 characters, 4 more than its column, so the line grows by 4.
    EXPECT_EQ(pushed.size(), 77u);
    EXPECT_EQ(plain.back(), ' ');
    // A separator starts where the cell before it ends: at 40, then 40 + 3 + 8 = 51, then 51 + 3 +
    // 16 = 70. The long name moves them to 44, 55 and 74.
    for (const std::size_t column : {40u, 51u, 70u}) {
        EXPECT_EQ(plain.substr(column, 3), " : ") << column;
        EXPECT_EQ(pushed.substr(column + 4, 3), " : ") << column;
    }
}

TEST(ConsoleRowFormat, WritesFlagsInTheConsolesOrderWhateverOrderTheyWereRead)
{
    EXPECT_EQ(formatConsoleFlags({Rep, Sv, A}), ", a, sv, rep");
    const ConsoleRowParseResult parsed = parseConsoleRow("x : 1 : , rep, nf : ");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    // The line gave rep before nf; the flags compare equal whatever order they were read in.
    EXPECT_EQ(parsed.row.flags, (ConsoleFlags{Nf, Rep}));
    EXPECT_EQ(formatConsoleRow(parsed.row),
              "x                                        : 1        : , nf, rep        : ");
}

TEST(ConsoleRowFormat, ReadsRowsWhoseFillIsNotTheConsoles)
{
    // Single spaces around the colons are enough to split a row; the column widths matter for
    // writing alone.
    const ConsoleRowParseResult parsed =
        parseConsoleRow("sv_gravity : 800 : , nf, sv, rep : World gravity.");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.row, variable("sv_gravity", "800", {Nf, Sv, Rep}, "World gravity."));
}

// The error is the parser's whole message, so a change to its wording has to be made here too.
struct BrokenLine {
    std::string line;
    std::string error;
};

TEST(ConsoleRowFormat, NamesWhatIsWrongWithALineThatIsNoRow)
{
    // Columns count from 1: in "r_scale : 1 :  : caf" the description starts at 18, so the byte
    // after "caf" is column 21, and its code 195 is 0xc3. In the last case the bad byte stands at
    // 17 + 1,000 + 1 = 1,018. Quoted cells are cut at 80 bytes: "1" and 1,000 x are shown as "1"
    // and 79 x, with the full length of 1,001 beside them.
    const std::vector<BrokenLine> cases = {
        {"",
         "too few separators \" : \" (found 0 of 3; a row is name : value : flags : description)"},
        {"sv_cheats : 1 : , nf",
         "too few separators \" : \" (found 2 of 3; a row is name : value : flags : description)"},
        {"sv_cheats:1:,nf:x",
         "too few separators \" : \" (found 0 of 3; a row is name : value : flags : description)"},
        {"r_scale : 1.5 :  : x", "the value \"1.5\" is neither a whole number nor \"cmd\""},
        {"r_scale : 12abc :  : x", "the value \"12abc\" is neither a whole number nor \"cmd\""},
        {"r_scale : - :  : x", "the value \"-\" is not a whole number"},
        {"r_scale :  :  : x", "the value is empty"},
        {"r_scale : CMD :  : x", "the value \"CMD\" is neither a whole number nor \"cmd\""},
        {"r_scale : 99999999999999999999 :  : x",
         "the value \"99999999999999999999\" is out of range"},
        {"r_scale : 1 : , zz : x",
         "unknown flag \"zz\" (the flags are \"a\", \"nf\", \"sv\", \"cl\" and \"rep\")"},
        {"r_scale : 1 : , SV : x",
         "unknown flag \"SV\" (the flags are \"a\", \"nf\", \"sv\", \"cl\" and \"rep\")"},
        {"r_scale : 1 : , a, a : x", "the flag \"a\" is given twice"},
        {"r_scale : 1 : sv : x", "the flags \"sv\" are not written as \", TOKEN\""},
        {"r_scale : 1 : , sv,cl : x",
         "unknown flag \"sv,cl\" (the flags are \"a\", \"nf\", \"sv\", \"cl\" and \"rep\")"},
        {" : 1 :  : x", "the name is empty"},
        {"r scale : 1 :  : x", "the name \"r scale\" holds a space"},
        {"r_scale : 1 :  : caf\xc3\xa9", "column 21: character code 195 is not printable ASCII"},
        {"r_scale : 1 :  : a\tb", "column 19: character code 9 is not printable ASCII"},
        // A cell is quoted short however long it is, and a column past 999 is grouped.
        {"r_scale : " + std::string(1000, '7') + " :  : x",
         "the value \"" + std::string(80, '7') + "\"... (1,000 bytes in all) is out of range"},
        {"r_scale : 1" + std::string(1000, 'x') + " :  : x",
         "the value \"1" + std::string(79, 'x') +
             "\"... (1,001 bytes in all) is neither a whole number nor \"cmd\""},
        {"r_scale : 1 : " + std::string(1000, ',') + " : x",
         "the flags \"" + std::string(80, ',') +
             "\"... (1,000 bytes in all) are not written as \", TOKEN\""},
        {"r_scale : 1 : , a, " + std::string(1000, 'n') + " : x",
         "unknown flag \"" + std::string(80, 'n') +
             "\"... (1,000 bytes in all) (the flags are \"a\", \"nf\", \"sv\", \"cl\" and \"rep\")"},
        {"r" + std::string(1000, ' ') + "scale : 1 :  : x",
         "the name \"r" + std::string(79, ' ') + "\"... (1,006 bytes in all) holds a space"},
        {"r_scale : 1 :  : " + std::string(1000, 'x') + "\x01",
         "column 1,018: character code 1 is not printable ASCII"},
    };
    for (const BrokenLine& broken : cases) {
        const ConsoleRowParseResult parsed = parseConsoleRow(broken.line);
        // Some lines are over 1,000 bytes long, so a failure shows no more than their first 200.
        EXPECT_FALSE(parsed.ok()) << broken.line.substr(0, 200);
        EXPECT_EQ(parsed.error, broken.error) << broken.line.substr(0, 200);
    }
}

} // namespace
} // namespace tvt
