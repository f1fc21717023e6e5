#include "viewers/TextLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tvt {
namespace {

struct LinesCase {
    std::u16string text;
    std::vector<std::int32_t> starts;
    std::vector<std::int32_t> ends;
    std::int32_t longest;
};

TEST(TextLines, FindsEveryLineWithItsStartAndEnd)
{
    const std::vector<LinesCase> cases = {
        {u"", {0}, {0}, 0},
        {u"one", {0}, {3}, 0},
        {u"one\n", {0, 4}, {3, 4}, 0},
        {u"\n\n", {0, 1, 2}, {0, 1, 2}, 0},
        {u"ab\nlonger\nxyz", {0, 3, 10}, {2, 9, 13}, 1},
        {u"same\nsame", {0, 5}, {4, 9}, 0},
        // Characters with a byte that looks like a line break's are not one.
        {u"\u010A\u0A00\u0A0A\nx\u0A0A", {0, 4}, {3, 6}, 0},
    };
    for (const LinesCase& c : cases) {
        const TextLines lines(c.text);
        ASSERT_EQ(lines.count(), static_cast<std::int32_t>(c.starts.size()));
        for (std::int32_t line = 0; line < lines.count(); ++line) {
            EXPECT_EQ(lines.start(line), c.starts[std::size_t(line)]) << line;
            EXPECT_EQ(lines.end(line), c.ends[std::size_t(line)]) << line;
        }
        EXPECT_EQ(lines.longest(), c.longest);
    }
}

TEST(TextLines, APositionBelongsToTheLineItStartsOrEnds)
{
    const TextLines lines(u"ab\ncd\n");
    const std::vector<std::pair<std::int32_t, std::int32_t>> cases = {
        {0, 0}, {2, 0}, {3, 1}, {5, 1}, {6, 2}, {-4, 0}, {99, 2}};
    for (const auto& [position, line] : cases)
        EXPECT_EQ(lines.lineOf(position), line) << position;
}

struct WordCase {
    std::u16string text;
    std::int32_t from;
    std::int32_t next;
    std::int32_t previous;
};

TEST(TextWords, MovesByWordsBlanksAndLineBreaks)
{
    const std::vector<WordCase> cases = {
        {u"alpha beta", 0, 6, 0},
        {u"alpha beta", 6, 10, 0},
        {u"alpha beta", 10, 10, 6},
        {u"alpha   beta", 2, 8, 0},
        {u"sv_cheats 1", 0, 10, 0}, // an underscore joins a word
        {u"a.b", 0, 1, 0},          // punctuation is a run of its own
        {u"a...b", 1, 4, 0},
        {u"end\nnext", 0, 3, 0}, // the line break is a stop of its own
        {u"end\nnext", 3, 4, 0},
        {u"end\nnext", 4, 8, 3},
        {u"x\t\tvalue", 0, 3, 0},
        {u"\u00e9t\u00e9 x", 0, 4, 0}, // characters above 127 count as letters
        {u"", 0, 0, 0},
        {u"word", 50, 4, 0}, // out-of-range positions count as the end
    };
    for (const WordCase& c : cases) {
        EXPECT_EQ(nextWordStart(c.text, c.from), c.next)
            << std::string(c.text.begin(), c.text.end()) << " from " << c.from;
        EXPECT_EQ(previousWordStart(c.text, c.from), c.previous)
            << std::string(c.text.begin(), c.text.end()) << " from " << c.from;
    }
}

// The stops are where Ctrl+Right lands: from any position, the first stop after it.
TEST(TextWords, TheStopsAreWhereMovingByWordsLands)
{
    struct StopsCase {
        std::u16string text;
        std::vector<std::int32_t> stops;
    };
    const std::vector<StopsCase> cases = {
        {u"alpha beta", {0, 6, 10}},
        {u"alpha\n\n...\nbeta", {0, 5, 6, 7, 10, 11, 15}}, // an empty and a punctuation line
        {u"alpha beta, gamma\n  delta", {0, 6, 10, 12, 17, 18, 20, 25}},
        {u"  lead", {0, 2, 6}},
        {u"a...b", {0, 1, 4, 5}},
        {u"x\t\tvalue", {0, 3, 8}},
        {u"end \n", {0, 4, 5}},
        {u"\u00e9t\u00e9 x", {0, 4, 5}},
        {u"", {0}},
    };
    for (const StopsCase& c : cases) {
        const auto size = static_cast<std::int32_t>(c.text.size());
        const std::string shown(c.text.begin(), c.text.end());
        std::vector<std::int32_t> stops;
        for (std::int32_t at = 0; at <= size; ++at)
            if (isWordStop(c.text, at))
                stops.push_back(at);
        EXPECT_EQ(stops, c.stops) << shown;
        for (std::int32_t from = 0; from < size; ++from) {
            const auto next = std::upper_bound(stops.begin(), stops.end(), from);
            ASSERT_NE(next, stops.end()) << shown;
            EXPECT_EQ(nextWordStart(c.text, from), *next) << shown << " from " << from;
        }
    }
}

TEST(TextWords, ADoubleClickTakesTheRunUnderIt)
{
    const std::u16string text = u"set fog_end 300\n\nnext";
    const std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t>> cases = {
        {5, 4, 11},   // inside fog_end
        {4, 4, 11},   // on its first letter
        {11, 11, 12}, // on the blank after it
        {15, 12, 15}, // at the end of the line: the word before it
        {16, 16, 16}, // an empty line: nothing
        {21, 17, 21}, // the end of the text
    };
    for (const auto& [at, start, end] : cases) {
        const TextRange range = wordAt(text, at);
        EXPECT_EQ(range.start, start) << at;
        EXPECT_EQ(range.end, end) << at;
    }
}

} // namespace
} // namespace tvt
