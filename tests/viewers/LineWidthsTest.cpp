#include "viewers/LineWidths.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tvt {
namespace {

// Lines of more than 8 characters are long, cut into chunks of 4.
constexpr std::int32_t kLongLine = 8;
constexpr std::int32_t kChunkLength = 4;

// Every character of the first 256 one unit wide, an emoji 7 and every other character 3; tab
// stops every 4 units.
CharacterAdvances unitAdvances(double scale = 1)
{
    CharacterAdvances advances;
    advances.latin1.fill(scale);
    advances.other = [scale](char32_t c) { return (c == U'\U0001F600' ? 7.0 : 3.0) * scale; };
    advances.tabStop = 4 * scale;
    return advances;
}

// A text and its lines, kept together for as long as a LineWidths measures them.
struct Text {
    explicit Text(std::u16string s) : text(std::move(s)), lines(text) {}
    std::u16string text;
    TextLines lines;
};

struct LineCase {
    const char* what;
    std::u16string line;
    double width;
    std::vector<std::int32_t> chunkStarts; // none for a line laid out whole
};

TEST(LineWidths, MeasuresEachLineFromTheAdvancesOfItsCharacters)
{
    const std::vector<LineCase> cases = {
        {"an empty line", u"", 0, {}},
        {"one unit a character", u"abc", 3, {}},
        {"a tab goes on to the next stop", u"a\tb", 5, {}},
        {"characters past Latin-1 from the function", u"\u00e9\u4e2d", 4, {}},
        {"as long as a line laid out whole", u"abcdefgh", 8, {}},
        {"one longer: cut into chunks", u"abcdefghi", 9, {0, 4, 8}},
        {"a long line measures a surrogate pair as one character",
         u"ab\U0001F600cdefg",
         14,
         {0, 4, 8}},
    };
    std::u16string joined = cases.front().line;
    for (std::size_t i = 1; i < cases.size(); ++i)
        joined += u"\n" + cases[i].line;
    const Text text(joined);
    ASSERT_EQ(text.lines.count(), static_cast<std::int32_t>(cases.size()));
    LineWidths widths(kLongLine, kChunkLength);
    widths.setText(text.text, text.lines);
    widths.start(unitAdvances());
    ASSERT_EQ(widths.charactersMeasured(), 0) << "the longest line is long: left for later";

    // Each asked twice: a short line is measured again, a long one is cut once and kept.
    std::int64_t expectedMeasured = 0;
    for (std::int32_t line = 0; line < text.lines.count(); ++line) {
        const LineCase& c = cases[std::size_t(line)];
        EXPECT_DOUBLE_EQ(widths.lineWidth(line), c.width) << c.what;
        EXPECT_DOUBLE_EQ(widths.lineWidth(line), c.width) << c.what << ", asked again";
        const LineChunks* chunks = widths.chunksOf(line);
        expectedMeasured += std::int64_t(c.line.size()) * (c.chunkStarts.empty() ? 2 : 1);
        if (c.chunkStarts.empty()) {
            EXPECT_EQ(chunks, nullptr) << c.what;
            continue;
        }
        ASSERT_NE(chunks, nullptr) << c.what;
        EXPECT_EQ(widths.chunksOf(line), chunks) << c.what << ": the same chunks each time";
        ASSERT_EQ(chunks->count(), static_cast<std::int32_t>(c.chunkStarts.size())) << c.what;
        for (std::int32_t chunk = 0; chunk < chunks->count(); ++chunk)
            EXPECT_EQ(chunks->start(chunk), c.chunkStarts[std::size_t(chunk)]) << c.what;
        EXPECT_DOUBLE_EQ(chunks->width(), c.width) << c.what;
    }
    EXPECT_EQ(widths.charactersMeasured(), expectedMeasured);
    EXPECT_DOUBLE_EQ(widths.widest(), 0) << "asking the width of a line widens nothing";
}

struct StartCase {
    const char* what;
    std::u16string text;
    double widest;
    std::int64_t measured;
};

TEST(LineWidths, StartsWithTheLineOfTheMostCharactersUnlessItIsLong)
{
    const std::vector<StartCase> cases = {
        {"the line with the most characters, not the widest", u"\u4e2d\u4e2d\u4e2d\nabcd", 4, 4},
        {"the first of the longest", u"ab\ncd\n\u4e2d\u4e2d", 2, 2},
        {"a long longest line is left for later", u"abc\nabcdefghijk", 0, 0},
        {"an empty text", u"", 0, 0},
    };
    for (const StartCase& c : cases) {
        const Text text(c.text);
        LineWidths widths(kLongLine, kChunkLength);
        widths.setText(text.text, text.lines);
        widths.start(unitAdvances());
        EXPECT_DOUBLE_EQ(widths.widest(), c.widest) << c.what;
        EXPECT_EQ(widths.charactersMeasured(), c.measured) << c.what;
        EXPECT_FALSE(widths.isMeasured()) << c.what;
    }
}

// Widths 3, 6, 2, 11 (long) and 4.
const std::u16string kFiveLines = u"abc\n\u4e2d\u4e2d\nab\nabcdefghijk\nabcd";
constexpr double kWidestOfFive = 11;
constexpr std::int64_t kCharactersOfFive = 22; // without the line breaks

struct WidenCase {
    const char* what;
    std::function<bool(LineWidths&)> widen;
    bool widened;
    double widest;
};

TEST(LineWidths, WidensToEachLineMeasuredThatIsWider)
{
    const Text text(kFiveLines);
    LineWidths widths(kLongLine, kChunkLength);
    widths.setText(text.text, text.lines);
    widths.start(unitAdvances());
    ASSERT_DOUBLE_EQ(widths.widest(), 0);
    // One after the other, on the same widths.
    const std::vector<WidenCase> steps = {
        {"the first line", [](LineWidths& w) { return w.widenTo(0); }, true, 3},
        {"a narrower one", [](LineWidths& w) { return w.widenTo(2); }, false, 3},
        {"the lines on a screen, a wider one among them",
         [](LineWidths& w) { return w.widenToLines(0, 2); }, true, 6},
        {"as wide as the widest", [](LineWidths& w) { return w.widenTo(1); }, false, 6},
        {"lines past the end of the text", [](LineWidths& w) { return w.widenToLines(4, 100); },
         false, 6},
        {"from before the start, to a long line",
         [](LineWidths& w) { return w.widenToLines(-5, 3); }, true, 11},
        {"laid out, within half a pixel of the widest",
         [](LineWidths& w) { return w.widenToLaidOut(11.4); }, false, 11},
        {"laid out, wider by more", [](LineWidths& w) { return w.widenToLaidOut(11.6); }, true,
         11.6},
        {"measured, narrower than laid out", [](LineWidths& w) { return w.widenTo(3); }, false,
         11.6},
    };
    for (const WidenCase& c : steps) {
        EXPECT_EQ(c.widen(widths), c.widened) << c.what;
        EXPECT_DOUBLE_EQ(widths.widest(), c.widest) << c.what;
    }
    EXPECT_FALSE(widths.isMeasured()) << "lines measured out of order do not count as measured";
}

struct SliceCase {
    std::int32_t characters;
    double widest;
    std::int64_t measured;
    bool whole;
};

// A slice ends once it has measured as many characters as it may, a line break counted as one;
// a long line is measured in part to stay within it.
TEST(LineWidths, MeasuresASliceOfAboutAsManyCharacters)
{
    const std::vector<SliceCase> cases = {
        {1, 3, 3, false},  {4, 3, 3, false},  {5, 6, 5, false},
        {10, 6, 7, false}, {12, 6, 9, false}, {100, kWidestOfFive, kCharactersOfFive, true},
    };
    const Text text(kFiveLines);
    for (const SliceCase& c : cases) {
        LineWidths widths(kLongLine, kChunkLength);
        widths.setText(text.text, text.lines);
        widths.start(unitAdvances());
        EXPECT_TRUE(widths.measureMore(c.characters)) << c.characters;
        EXPECT_DOUBLE_EQ(widths.widest(), c.widest) << c.characters;
        EXPECT_EQ(widths.charactersMeasured(), c.measured) << c.characters;
        EXPECT_EQ(widths.isMeasured(), c.whole) << c.characters;
    }
}

struct SweepCase {
    const char* what;
    std::int32_t characters; // a slice
    std::int32_t shownFirst; // a line shown before the slices begin, or -1
};

// However the text is sliced, every line is measured once and the widest is the whole text's;
// a slice says whether the widest line grew.
TEST(LineWidths, MeasuresTheWholeTextSliceBySlice)
{
    const std::vector<SweepCase> cases = {
        {"a character at a time", 1, -1},
        {"three at a time", 3, -1},
        {"seven at a time", 7, -1},
        {"all at once", 1000, -1},
        {"the long line cut as it was shown", 3, 3},
    };
    const Text text(kFiveLines);
    for (const SweepCase& c : cases) {
        LineWidths widths(kLongLine, kChunkLength);
        widths.setText(text.text, text.lines);
        widths.start(unitAdvances());
        if (c.shownFirst >= 0) {
            ASSERT_NE(widths.chunksOf(c.shownFirst), nullptr) << c.what;
        }
        for (int slice = 0; slice < 1000 && !widths.isMeasured(); ++slice) {
            const double before = widths.widest();
            const bool widened = widths.measureMore(c.characters);
            EXPECT_GE(widths.widest(), before) << c.what;
            EXPECT_EQ(widened, widths.widest() > before) << c.what << ", slice " << slice;
        }
        ASSERT_TRUE(widths.isMeasured()) << c.what;
        EXPECT_DOUBLE_EQ(widths.widest(), kWidestOfFive) << c.what;
        EXPECT_EQ(widths.charactersMeasured(), kCharactersOfFive) << c.what;
        EXPECT_FALSE(widths.measureMore(c.characters)) << c.what << ": nothing left to measure";
    }
}

struct ChangeCase {
    const char* what;
    std::function<void(LineWidths&)> change;
    double widest; // once measured again
    double longLineWidth;
};

// A new font or a new text forgets every measure, the cut long lines among them.
TEST(LineWidths, MeasuresAnewForNewAdvancesOrANewText)
{
    const Text text(kFiveLines);
    const Text other(u"a\nb\nc\nabcdefghijklmn");
    const std::vector<ChangeCase> cases = {
        {"advances twice as wide", [](LineWidths& w) { w.start(unitAdvances(2)); }, 22, 22},
        {"a new text, measured anew",
         [&other](LineWidths& w) {
             w.setText(other.text, other.lines);
             w.start(unitAdvances());
         },
         14, 14},
        {"a new text alone", [&other](LineWidths& w) { w.setText(other.text, other.lines); }, 14,
         14},
    };
    for (const ChangeCase& c : cases) {
        LineWidths widths(kLongLine, kChunkLength);
        widths.setText(text.text, text.lines);
        widths.start(unitAdvances());
        widths.measureMore(1000);
        ASSERT_TRUE(widths.isMeasured()) << c.what;
        c.change(widths);
        EXPECT_FALSE(widths.isMeasured()) << c.what;
        EXPECT_DOUBLE_EQ(widths.widest(), 0) << c.what;
        widths.measureMore(1000);
        EXPECT_TRUE(widths.isMeasured()) << c.what;
        EXPECT_DOUBLE_EQ(widths.widest(), c.widest) << c.what;
        ASSERT_NE(widths.chunksOf(3), nullptr) << c.what;
        EXPECT_DOUBLE_EQ(widths.chunksOf(3)->width(), c.longLineWidth) << c.what;
    }
}

// Asking a font for an advance costs, so each character past Latin-1 in the first plane is
// asked for once until the advances change; characters of different blocks that share their
// low byte are different characters.
TEST(LineWidths, AsksForTheAdvanceOfEachCharacterPastLatin1Once)
{
    std::map<char32_t, int> asked;
    CharacterAdvances advances = unitAdvances();
    advances.other = [&asked](char32_t c) {
        ++asked[c];
        return c == U'\u4e2d' ? 3.0 : c == U'\u4f2d' ? 5.0 : 2.0;
    };
    const Text text(u"\u4e2d\u4f2d\u4e2d\n\u4f2d\u4e2d");
    LineWidths widths(kLongLine, kChunkLength);
    widths.setText(text.text, text.lines);
    widths.start(advances);
    EXPECT_DOUBLE_EQ(widths.widest(), 11);
    EXPECT_DOUBLE_EQ(widths.lineWidth(1), 8);
    EXPECT_DOUBLE_EQ(widths.lineWidth(0), 11);
    EXPECT_EQ(asked, (std::map<char32_t, int>{{U'\u4e2d', 1}, {U'\u4f2d', 1}}));
    widths.start(advances);
    EXPECT_DOUBLE_EQ(widths.lineWidth(1), 8);
    EXPECT_EQ(asked, (std::map<char32_t, int>{{U'\u4e2d', 2}, {U'\u4f2d', 2}}))
        << "new advances are asked anew";
}

} // namespace
} // namespace tvt
