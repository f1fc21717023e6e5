/*
 * Checks console documents in both directions: what buildConsoleDocument lays out from dumped
 * rows, and what readConsoleDocument returns or rejects when given such lines. Input starts as
 * dump text that dumpRows parses; texts then reduces the built lines to strings for comparison
 * with literal layouts. The reader tests start from the builder's output, so a fault in the
 * builder can fail them too. Apart from constants the tests share no state.
 */
#include "documents/ConsoleDocumentBuilder.h"
#include "documents/ConsoleDocumentReader.h"
#include "documents/ConsoleDump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvt {
namespace {

// Spelled out apart from kConsolePreamble, which the reader compares against, so that a changed
// constant fails the tests. Lines are matched byte for byte, trailing blanks included.
const std::vector<std::string> kPreamble = {
    "How to access console:",
    "On your desktop shortcut to your game, right click on it, goto properties,then enter in target -console ",
    "for example: \"E:\\Tarnwick\\dovivuv.exe\" -console ",
    "It will look like that, then apply it*Note the space before adding -console and to use it ingame use tilde to ",
    "bring the console up.",
};

// A dump in the order a console might list it, with a doubled name and a sign pair.
const std::string kDump = "writeip : cmd :  : Save the ban list to listip.cfg.\n"
                          "say : cmd :  : Display player message\n"
                          "sv_gravity : 800 : , nf, sv, rep : World gravity.\n"
                          "-attack : cmd :  : \n"
                          "say : cmd :  : \n"
                          "vsndinfo : cmd :  : \n"
                          "+attack : cmd :  : \n"
                          "_fov : 0 : , cl : Automates fov command to server.\n";

// Checks the paragraph marks for every test that compares texts. It uses EXPECT because
// GoogleTest's fatal ASSERT macros do not compile in a function that returns a value.
std::vector<std::string> texts(const DocumentLines& lines)
{
    std::vector<std::string> out;
    for (const DocumentLine& line : lines) {
        EXPECT_EQ(line.mark, ParagraphMark::Par) << line.text;
        out.push_back(line.text);
    }
    return out;
}

std::vector<ConsoleRow> dumpRows(const std::string& dump)
{
    const ConsoleDumpReadResult read = readConsoleDump(dump);
    EXPECT_TRUE(read.ok()) << read.error;
    return read.rows;
}

// Variables and commands both appear here. "_fov" leads because "_" (95) sorts before the letters,
// "+attack" precedes "-attack" because the sign breaks the tie, and the two "say" rows keep their
// dump order, the described one first.
TEST(ConsoleDocumentBuilder, BuildsTheCvarListSortedFromADumpOutOfOrder)
{
    std::vector<std::string> expected = kPreamble;
    const std::string rule(113, '-');
    const std::vector<std::string> rest = {
        rule,
        "cvar list",
        rule,
        "_fov                                     : 0        : , cl             : Automates fov command to server.",
        "+attack                                  : cmd      :                  : ",
        "-attack                                  : cmd      :                  : ",
        "say                                      : cmd      :                  : Display player message",
        "say                                      : cmd      :                  : ",
        "sv_gravity                               : 800      : , nf, sv, rep    : World gravity.",
        "vsndinfo                                 : cmd      :                  : ",
        "writeip                                  : cmd      :                  : Save the ban list to listip.cfg.",
        "",
    };
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(texts(buildConsoleDocument(ConsoleDocument::CvarList, dumpRows(kDump))), expected);
}

// Of the eight dumped rows the variables "sv_gravity" and "_fov" drop out, leaving six; the added
// "vskip_intro" makes the seven that the last line must state. The added row is sorted in, not
// appended: "vsk" comes before "vsn", so it stands ahead of "vsndinfo".
TEST(ConsoleDocumentBuilder, BuildsTheCommandListWithTheIntroCommandAndItsOwnCount)
{
    std::vector<std::string> expected = kPreamble;
    const std::string rule(119, '-');
    const std::vector<std::string> rest = {
        rule,
        "cmdlist",
        rule,
        "+attack                                  : cmd      :                  : ",
        "-attack                                  : cmd      :                  : ",
        "say                                      : cmd      :                  : Display player message",
        "say                                      : cmd      :                  : ",
        "vskip_intro                              : cmd      :                  : Skips the Intro Scene",
        "vsndinfo                                 : cmd      :                  : ",
        "writeip                                  : cmd      :                  : Save the ban list to listip.cfg.",
        "--------------",
        "7 total convars/concommands",
    };
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(texts(buildConsoleDocument(ConsoleDocument::CommandList, dumpRows(kDump))), expected);
}

// The dump names "vskip_intro" as a command and again as a variable. The variable is left out and
// the command keeps its own description, so two of the three rows remain.
TEST(ConsoleDocumentBuilder, DoesNotDoubleTheIntroCommandWhenTheDumpListsIt)
{
    const DocumentLines lines = buildConsoleDocument(
        ConsoleDocument::CommandList,
        dumpRows("vskip_intro : cmd :  : Own text\nsay : cmd :  : \nvskip_intro : 1 :  : \n"));
    const std::vector<std::string> all = texts(lines);
    // Eight lines precede the rows (five of preamble, rule, title, rule) and two follow them
    // (closing rule, count), so this slice holds rows only.
    const std::vector<std::string> rows(all.begin() + 8, all.end() - 2);
    EXPECT_EQ(
        rows,
        (std::vector<std::string>{
            "say                                      : cmd      :                  : ",
            "vskip_intro                              : cmd      :                  : Own text"}));
    EXPECT_EQ(all.back(), "2 total convars/concommands");
}

// The expected side is consoleDocumentRows, not the dump's rows, because those are unsorted and,
// for the command list, still hold variables and lack the intro command.
TEST(ConsoleDocumentReader, ReadsBackTheRowsOfBothDocuments)
{
    const std::vector<ConsoleRow> rows = dumpRows(kDump);
    for (const ConsoleDocument document :
         {ConsoleDocument::CvarList, ConsoleDocument::CommandList}) {
        const ConsoleDocumentReadResult read =
            readConsoleDocument(document, buildConsoleDocument(document, rows));
        ASSERT_TRUE(read.ok()) << read.error;
        EXPECT_EQ(read.rows, consoleDocumentRows(document, rows));
    }
}

struct Damage {
    ConsoleDocument document;
    std::size_t line; // counted from 1
    std::string text;
    std::string error;
};

// Both documents built from kDump have 17 lines: 8 of heading, then 8 rows and 1 closing line, or
// 7 rows and 2 closing lines for the command list. Changing kDump moves the line numbers and the
// count below.
TEST(ConsoleDocumentReader, NamesTheLineThatBreaksTheLayout)
{
    const std::vector<Damage> cases = {
        {ConsoleDocument::CommandList, 17, "8 total convars/concommands",
         "line 17: expected the count line \"7 total convars/concommands\""},
        {ConsoleDocument::CommandList, 16, "-------------",
         "line 16: expected the closing rule \"--------------\""},
        {ConsoleDocument::CvarList, 6, std::string(119, '-'),
         "line 6: expected a rule of 113 \"-\""},
        {ConsoleDocument::CvarList, 7, "cmdlist", "line 7: expected the title \"cvar list\""},
        {ConsoleDocument::CvarList, 2, "On your desktop",
         "line 2: expected the preamble line \"" + kPreamble[1] + "\""},
        {ConsoleDocument::CvarList, 9, "_fov : 0 : , cl : Automates fov command to server.",
         "line 9: the row is not laid out in the console's columns"},
        {ConsoleDocument::CvarList, 10, "+attack : cmd",
         "line 10: too few separators \" : \" (found 1 of 3; a row is name : value : flags : description)"},
        {ConsoleDocument::CvarList, 17, "x", "line 17: expected the closing empty line"},
    };
    for (const Damage& damage : cases) {
        DocumentLines lines = buildConsoleDocument(damage.document, dumpRows(kDump));
        ASSERT_LE(damage.line, lines.size());
        lines[damage.line - 1].text = damage.text;
        const ConsoleDocumentReadResult read = readConsoleDocument(damage.document, lines);
        EXPECT_EQ(read.error, damage.error);
        EXPECT_TRUE(read.rows.empty());
    }

    DocumentLines unmarked = buildConsoleDocument(ConsoleDocument::CvarList, dumpRows(kDump));
    unmarked.back().mark = ParagraphMark::None;
    EXPECT_EQ(readConsoleDocument(ConsoleDocument::CvarList, unmarked).error,
              "line 17: the line is not ended by \"\\par\"");
    EXPECT_EQ(readConsoleDocument(ConsoleDocument::CommandList, {{"How to access console:"}}).error,
              "line 2: the document ends before its closing lines");
}

} // namespace
} // namespace tvt
