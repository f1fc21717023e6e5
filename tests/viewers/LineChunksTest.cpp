#include "viewers/LineChunks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvt {
namespace {

// Every character of the first 256 one unit wide, an emoji 7 and every other character 3; tab
// stops every 4 units.
CharacterAdvances unitAdvances()
{
    CharacterAdvances advances;
    advances.latin1.fill(1);
    advances.other = [](char32_t c) { return c == U'\U0001F600' ? 7.0 : 3.0; };
    advances.tabStop = 4;
    return advances;
}

struct ChunksCase {
    const char* what;
    std::u16string line;
    std::int32_t chunkLength;
    std::vector<std::int32_t> starts;
    std::vector<double> lefts;
    double width;
};

TEST(LineChunks, CutsALineIntoChunksAndPlacesEachFromTheAdvancesBeforeIt)
{
    const std::u16string ys(60, u'y');
    const std::vector<ChunksCase> cases = {
        {"an empty line", u"", 4, {0}, {0}, 0},
        {"no longer than a chunk", u"abcd", 4, {0}, {0}, 4},
        {"no blank: at the nominal ends",
         std::u16string(25, u'a'),
         10,
         {0, 10, 20},
         {0, 10, 20},
         25},
        {"after a blank near the nominal end",
         std::u16string(62, u'x') + u" " + ys,
         64,
         {0, 63},
         {0, 63},
         123},
        {"a blank too far back does not count",
         std::u16string(50, u'x') + u" " + ys,
         64,
         {0, 64},
         {0, 64},
         111},
        {"not between the halves of a surrogate pair",
         u"abc\U0001F600defgh",
         4,
         {0, 5, 9},
         {0, 10, 14},
         15},
        {"other characters from the function", u"a\u00e9\u0416\u4e2d", 8, {0}, {0}, 8},
        {"a tab goes on to the line's next stop",
         u"ab\tc\t\td",
         2,
         {0, 2, 4, 6},
         {0, 2, 5, 12},
         13},
        {"a lone surrogate is a character of its own",
         u"a\xD800"
         u"b",
         8,
         {0},
         {0},
         5},
    };
    // Measured whole, and a few characters at a time as a view measures a line between events:
    // the same chunks and width.
    const auto inParts = [](const ChunksCase& c, std::int32_t part) {
        LineChunks chunks;
        const bool whole = chunks.measureMore(c.line, unitAdvances(), c.chunkLength, part);
        EXPECT_EQ(whole, static_cast<std::int32_t>(c.line.size()) <= part)
            << c.what << " in parts of " << part;
        while (!chunks.measureMore(c.line, unitAdvances(), c.chunkLength, part)) {
        }
        return chunks;
    };
    for (const ChunksCase& c : cases)
        for (const LineChunks& chunks : {LineChunks(c.line, unitAdvances(), c.chunkLength),
                                         inParts(c, 1), inParts(c, 3), inParts(c, 7)}) {
            EXPECT_TRUE(chunks.isMeasured()) << c.what;
            ASSERT_EQ(chunks.count(), static_cast<std::int32_t>(c.starts.size())) << c.what;
            for (std::int32_t chunk = 0; chunk < chunks.count(); ++chunk) {
                EXPECT_EQ(chunks.start(chunk), c.starts[std::size_t(chunk)])
                    << c.what << " " << chunk;
                EXPECT_DOUBLE_EQ(chunks.left(chunk), c.lefts[std::size_t(chunk)])
                    << c.what << " " << chunk;
                EXPECT_EQ(chunks.end(chunk), chunk + 1 < chunks.count()
                                                 ? c.starts[std::size_t(chunk + 1)]
                                                 : static_cast<std::int32_t>(c.line.size()))
                    << c.what << " " << chunk;
            }
            EXPECT_DOUBLE_EQ(chunks.width(), c.width) << c.what;
            EXPECT_DOUBLE_EQ(chunks.right(chunks.count() - 1), c.width) << c.what;
        }
}

struct LookupCase {
    const char* what;
    std::int32_t column; // or, for chunkAt, x
    std::int32_t chunk;
};

// "ab\tc\t\td" in chunks of two: columns 0, 2, 4 and 6 begin chunks at x 0, 2, 5 and 12.
TEST(LineChunks, FindsTheChunkOfAColumnAndOfAPlaceAcross)
{
    const LineChunks chunks(u"ab\tc\t\td", unitAdvances(), 2);
    ASSERT_EQ(chunks.count(), 4);
    const std::vector<LookupCase> columns = {
        {"before the line", -1, 0},       {"the first column", 0, 0},
        {"inside the first chunk", 1, 0}, {"a chunk's first column", 2, 1},
        {"the last chunk", 6, 3},         {"the end of the line", 7, 3},
    };
    for (const LookupCase& c : columns)
        EXPECT_EQ(chunks.chunkOf(c.column), c.chunk) << c.what;
    const std::vector<LookupCase> places = {
        {"left of the line", -10, 0},
        {"the line's left end", 0, 0},
        {"inside a chunk", 4, 1},
        {"where a chunk begins", 5, 2},
        {"inside the wide tab chunk", 11, 2},
        {"past the end", 100, 3},
    };
    for (const LookupCase& c : places)
        EXPECT_EQ(chunks.chunkAt(c.column), c.chunk) << c.what;
}

} // namespace
} // namespace tvt
