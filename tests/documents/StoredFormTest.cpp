#include "documents/StoredFormReader.h"
#include "documents/StoredFormWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace tvt {
namespace {

const std::string kHeader =
    "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}"
    "{\\f1\\froman\\fcharset2 Symbol;}}\r\n{\\colortbl\\red0\\green0\\blue0;}\r\n"
    "\\deflang1033\\pard\\plain\\f0\\fs17 ";

TEST(StoredFormWriter, WritesTheFixedFormByteForByte)
{
    const DocumentLines lines = {{"first"}, {""}, {"a\tb"}};
    EXPECT_EQ(writeStoredForm(lines), kHeader + "first\r\n\\par \r\n\\par a\\tab b\r\n\\par }");
}

TEST(StoredFormWriter, EscapesBackslashAndBraces)
{
    EXPECT_EQ(writeStoredForm({{"E:\\x\\{y}"}}), kHeader + "E:\\\\x\\\\\\{y\\}\r\n\\par }");
}

TEST(StoredFormWriter, RejectsWhatCannotBeStoredNamingLineAndColumn)
{
    try {
        writeStoredForm({{"fine"}, {"ab\x01"}});
        FAIL() << "a control character was stored";
    } catch (const UnstorableText& error) {
        EXPECT_STREQ(error.what(),
                     "line 2, column 3: character code 1 cannot be stored (a control character)");
    }
    try {
        writeStoredForm({{"caf\xe9"}}); // Latin-1, not UTF-8
        FAIL() << "bytes that are not UTF-8 were stored";
    } catch (const UnstorableText& error) {
        EXPECT_STREQ(error.what(),
                     "line 1, column 4: the byte 233 does not begin a UTF-8 character");
    }
    EXPECT_THROW(writeStoredForm({{"a", ParagraphMark::None}, {"b"}}), UnstorableText);
}

// A document added a line at a time, measured or written, comes to the same bytes as its lines
// written whole; the size it gives before it ends is that of the document ended there. Built as
// its text, it is what its stored form reads as.
TEST(StoredFormWriter, MeasuresAndWritesLineByLineTheBytesOfTheWholeDocument)
{
    const std::vector<DocumentLines> cases = {
        {},
        {{"plain"}},
        {{"E:\\x\\{y}\tz"}, {""}, {"last", ParagraphMark::None}},
        {{"row", ParagraphMark::BackslashLf}, {"", ParagraphMark::BackslashLf}, {""}},
        {{"\xc3\x84rger \xe6\x97\xa5 \xf0\x9f\x98\x80"}, {"\\end", ParagraphMark::BackslashLf}},
    };
    for (const DocumentLines& lines : cases) {
        const std::string whole = writeStoredForm(lines);
        StoredFormWriter measured(StoredFormWriter::Pass::Measure);
        StoredFormWriter sized(StoredFormWriter::Pass::Measure); // each line's size given
        StoredFormWriter written;
        for (const DocumentLine& line : lines) {
            measured.add(line.text, line.mark);
            const std::optional<std::uint64_t> size = StoredFormWriter::storedSize(line.text);
            ASSERT_TRUE(size) << line.text;
            sized.addMeasured(line.text, *size, line.mark);
            written.add(line.text, line.mark);
        }
        EXPECT_EQ(measured.size(), whole.size()) << whole;
        EXPECT_EQ(sized.size(), whole.size()) << whole;
        EXPECT_EQ(written.size(), whole.size()) << whole;
        EXPECT_EQ(measured.finish(), "");
        EXPECT_EQ(written.finish(), whole);
        std::size_t runs = 0;
        const StoredDocument document = storedDocument([&](StoredFormWriter& out) {
            ++runs;
            for (const DocumentLine& line : lines)
                out.add(line.text, line.mark);
        });
        EXPECT_EQ(runs, 2u);
        EXPECT_EQ(document.bytes, whole);
        EXPECT_EQ(document.lines, lines.size());
        // Built as its text: what the stored form reads as, line starts and all.
        const StoredDocument text = storedDocument(
            [&](StoredFormWriter& out) {
                for (const DocumentLine& line : lines)
                    out.add(line.text, line.mark);
            },
            BuiltAs::Text);
        DocumentText read;
        ASSERT_EQ(readStoredFormText(whole, read.text, read.lineStarts), "");
        EXPECT_EQ(text.text.text, read.text);
        EXPECT_EQ(text.text.lineStarts, read.lineStarts);
        EXPECT_EQ(text.size, whole.size());
        EXPECT_TRUE(text.bytes.empty());
    }
}

// Lines written apart and added whole after the document's first lines (as each pack's section
// is written on a thread of its own) come to the same bytes, or the same text, as the lines
// added in place, split anywhere, measured or written; a line without a mark still ends the
// document.
TEST(StoredFormWriter, AddsLinesWrittenApartAsIfAddedInPlace)
{
    const std::vector<DocumentLines> cases = {
        {{"note"}, {"title"}, {"E:\\x\\{y}\tz"}, {""}},
        {{"note", ParagraphMark::BackslashLf}, {"row", ParagraphMark::BackslashLf}, {""}},
        {{"note"}, {"\xc3\x84rger \xe6\x97\xa5 \xf0\x9f\x98\x80"}, {"last", ParagraphMark::None}},
    };
    for (const DocumentLines& lines : cases) {
        const std::string whole = writeStoredForm(lines);
        for (std::size_t split = 1; split <= lines.size(); ++split) {
            SCOPED_TRACE(whole + " split at " + std::to_string(split));
            const StoredLines apart = storedLines([&](StoredFormWriter& out) {
                for (std::size_t i = split; i < lines.size(); ++i)
                    out.add(lines[i].text, lines[i].mark);
            });
            EXPECT_EQ(apart.lines, lines.size() - split);
            const StoredLines apartText = storedLines(
                [&](StoredFormWriter& out) {
                    for (std::size_t i = split; i < lines.size(); ++i)
                        out.add(lines[i].text, lines[i].mark);
                },
                BuiltAs::Text);
            StoredFormWriter measured(StoredFormWriter::Pass::MeasureText);
            StoredFormWriter written;
            StoredFormWriter text(StoredFormWriter::Pass::Text);
            for (StoredFormWriter* out : {&measured, &written, &text}) {
                for (std::size_t i = 0; i < split; ++i)
                    out->add(lines[i].text, lines[i].mark);
                out->addLines(out == &written ? apart : apartText);
            }
            EXPECT_EQ(measured.size(), whole.size());
            EXPECT_EQ(written.lines(), lines.size());
            EXPECT_EQ(written.finish(), whole);
            DocumentText read;
            ASSERT_EQ(readStoredFormText(whole, read.text, read.lineStarts), "");
            EXPECT_EQ(measured.units(), read.text.size());
            const DocumentText built = text.finishText();
            EXPECT_EQ(built.text, read.text);
            EXPECT_EQ(built.lineStarts, read.lineStarts);
        }
    }
    StoredFormWriter after;
    after.add("first");
    after.addLines(storedLines([](StoredFormWriter& out) { out.add("cut", ParagraphMark::None); }));
    EXPECT_THROW(after.add("more"), UnstorableText);
}

// The mark of the line added last can still change; a fault is found while measuring, before
// the document is written.
TEST(StoredFormWriter, ChangesTheLastMarkAndRefusesWhileMeasuring)
{
    StoredFormWriter writer;
    writer.add("a");
    writer.setLastMark(ParagraphMark::BackslashLf);
    writer.add("b");
    EXPECT_EQ(writer.finish(), writeStoredForm({{"a", ParagraphMark::BackslashLf}, {"b"}}));

    std::size_t runs = 0;
    const auto faulty = [&](StoredFormWriter& out) {
        ++runs;
        out.add("fine");
        out.add("ab\x01");
    };
    EXPECT_THROW(storedDocument(faulty), UnstorableText);
    EXPECT_EQ(runs, 1u);
    EXPECT_FALSE(StoredFormWriter::storedSize("ab\x01"));
    EXPECT_FALSE(StoredFormWriter::storedSize("caf\xe9"));
    StoredFormWriter cut(StoredFormWriter::Pass::Measure);
    cut.add("a", ParagraphMark::None);
    EXPECT_THROW(cut.add("b"), UnstorableText);
}

// Names beyond ASCII (a user's mod folder, a localised install): a character of Windows-1252 as
// "\'hh", any other as its UTF-16 code units, and each read back as it was, in lines (UTF-8) and
// in the plain text a viewer shows (UTF-16).
TEST(StoredForm, StoresCharactersBeyondAsciiAndReadsThemBack)
{
    struct Case {
        std::string utf8;
        std::string stored;
        std::u16string text;
    };
    const Case cases[] = {
        {"\xc3\x84rger", "\\'c4rger", u"\u00c4rger"},
        {"\xe2\x82\xac"
         "5 \xc5\x93",
         "\\'805 \\'9c", u"\u20ac5 \u0153"},
        {"\xe6\x97\xa5\xe6\x9c\xac", "\\u26085?\\u26412?", u"\u65e5\u672c"},
        {"\xd0\x96\xef\xbf\xbd", "\\u1046?\\u-3?", u"\u0416\ufffd"},
        {"x\xf0\x9f\x98\x80y", "x\\u-10179?\\u-8704?y", u"x\U0001F600y"},
    };
    for (const Case& c : cases) {
        const std::string rtf = writeStoredForm({{c.utf8}});
        EXPECT_EQ(rtf, kHeader + c.stored + "\r\n\\par }") << c.stored;
        const StoredFormReadResult read = readStoredForm(rtf);
        ASSERT_TRUE(read.ok()) << read.error;
        ASSERT_EQ(read.lines.size(), 1u);
        EXPECT_EQ(read.lines[0].text, c.utf8) << c.stored;
        std::u16string text;
        EXPECT_EQ(readStoredFormText(rtf, text), "");
        EXPECT_EQ(text, c.text + u"\n") << c.stored;
    }
}

// Every line form a document holds survives writing and reading back.
TEST(StoredForm, RoundTripsEveryLineForm)
{
    const std::vector<DocumentLines> cases = {
        {{""}},
        {{"plain"}, {""}},
        {{"\\{}"}, {"}{\\\\"}},
        {{"\ttab first"}, {"two\t\ttabs"}, {"tab last\t"}},
        {{"trailing space "}, {" leading"}, {"  "}},
        {{"hangman3_upper.dx80.vtx", ParagraphMark::BackslashLf},
         {"", ParagraphMark::BackslashLf},
         {"hangman3_upper.mdl"},
         {""}},
        {{"ends without mark", ParagraphMark::None}},
        {{"last mark is backslash", ParagraphMark::BackslashLf}},
    };
    for (const DocumentLines& lines : cases) {
        const std::string rtf = writeStoredForm(lines);
        const StoredFormReadResult read = readStoredForm(rtf);
        ASSERT_TRUE(read.ok()) << read.error;
        EXPECT_EQ(read.lines, lines) << rtf;
        EXPECT_EQ(writeStoredForm(read.lines), rtf);
        std::u16string text;
        EXPECT_EQ(readStoredFormText(rtf, text), "");
        EXPECT_EQ(text, plainText(lines)) << rtf;
    }
}

TEST(StoredFormReader, GivesThePlainTextWithOneBreakPerMark)
{
    const StoredFormReadResult read = readStoredForm(
        kHeader + "a\\tab b\r\n\\par x.vtx\\\n\\\ny.mdl\r\n\\par \\\\\\{\\}\r\n\\par }");
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(plainText(read.lines), u"a\tb\nx.vtx\n\ny.mdl\n\\{}\n");
}

TEST(StoredFormReader, ReadsOrdinaryRtfBeyondTheStoredForm)
{
    const StoredFormReadResult read = readStoredForm(
        "{\\rtf1{\\*\\generator x;}{\\stylesheet{\\s0 Normal;}}\\b bold\\b0 \\'41\\par\n}");
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(read.lines.size(), 1u);
    EXPECT_EQ(read.lines[0].text, "boldA");
}

// Groups nest as deep as the text is long: the reader counts the levels without a stack and
// with a counter as wide as the text's size, so a run of braces deeper than a 16-bit count still
// closes back to the document's text, and an unclosed run is reported with its whole depth.
TEST(StoredFormReader, CountsGroupsNestedDeeperThanAShortCounterHolds)
{
    constexpr std::size_t deep = 70'000;
    const std::string opens(deep, '{');
    const std::string closes(deep, '}');
    struct Case {
        std::string rtf;
        std::string line;  // the one line read, when the text is whole
        std::string error; // else the error
    };
    const std::vector<Case> cases = {
        {"{\\rtf1 " + opens + closes + "x}", "x", ""},
        {"{\\rtf1 {\\fonttbl" + opens + closes + "}x}", "x", ""},
        {"{\\rtf1 " + opens, "",
         "byte " + std::to_string(7 + deep) + ": the document ends inside " +
             std::to_string(deep + 1) + " open group(s)"},
        {"{\\rtf1 {\\*" + opens, "", "byte 7: a header group is never closed"},
    };
    for (const Case& c : cases) {
        const StoredFormReadResult read = readStoredForm(c.rtf);
        EXPECT_EQ(read.error, c.error) << c.rtf.substr(0, 20);
        if (c.error.empty()) {
            ASSERT_EQ(read.lines.size(), 1u);
            EXPECT_EQ(read.lines[0].text, c.line);
        }
        std::u16string text;
        EXPECT_EQ(readStoredFormText(c.rtf, text), c.error);
        EXPECT_EQ(text, std::u16string(c.line.begin(), c.line.end()));
    }
}

TEST(StoredFormReader, ReportsMalformedTextWithItsOffset)
{
    struct Case {
        std::string rtf;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"plain text", "byte 0: the text does not begin with \"{\\rtf\""},
        {"{\\rtf1 abc", "byte 10: the document ends inside 1 open group(s)"},
        {"{\\rtf1 a}}", "byte 9: text follows the document's closing brace"},
        {"{\\rtf1 a\\", "byte 8: a backslash ends the text"},
        {"{\\rtf1 \\'4", "byte 7: \"\\'\" is not followed by two hexadecimal digits"},
        {"{\\rtf1{\\fonttbl{\\f0 x;}", "byte 6: a header group is never closed"},
        // Lines read before the fault are not handed out as if the document were whole.
        {"{\\rtf1 a\\par b\\par \\", "byte 19: a backslash ends the text"},
        {"{\\rtf1 a\\par {\\fonttbl x", "byte 13: a header group is never closed"},
    };
    for (const Case& c : cases) {
        const StoredFormReadResult read = readStoredForm(c.rtf);
        EXPECT_EQ(read.error, c.error) << c.rtf;
        EXPECT_TRUE(read.lines.empty());
        std::u16string text = u"left over";
        EXPECT_EQ(readStoredFormText(c.rtf, text), c.error);
        EXPECT_TRUE(text.empty()) << c.rtf;
    }
}

// Decoded as it is read, a block at a time, a stored form gives the text, line starts and error
// that decoding it whole gives, wherever the blocks end: inside a run of plain text longer than
// the reader takes at once, between the CR and LF of the source, inside a control word or its
// number, between "\uN" (just after a run) and the character it skips, or before a fault.
TEST(StoredFormReader, ReadsTheSameWhereverItsBlocksEnd)
{
    struct Case {
        std::string rtf;
        std::u16string text;
        std::vector<std::int32_t> lineStarts;
        std::string error;
    };
    const std::string run = "a run of plain text, longer than sixteen bytes";
    const std::u16string wideRun(run.begin(), run.end());
    const std::vector<Case> cases = {
        {writeStoredForm({{run}, {""}, {"x\ty {}"}}),
         wideRun + u"\n\nx\ty {}\n",
         {0, 47, 48, 55},
         ""},
        // A "\uN" that is a line break, and "\'0a" too, are line breaks of the text.
        {"{\\rtf1 " + run + "\\u26085\\'3f\\u10 ?b\\'0a\\u-3?\\\n\\par0000000000007 c}",
         wideRun + u"\u65e5\nb\n\ufffd\n\nc",
         {0, 48, 50, 52, 53},
         ""},
        {"{\\rtf1 " + run + "\\", u"", {}, "byte 53: a backslash ends the text"},
        {"{\\rtf1 " + run + "\\abcdefghijklmnopqrstuvwxyzabcdefg x}",
         u"",
         {},
         "byte 53: a control word is longer than 32 letters"},
        {"{\\rtf1 " + run + "}\r\n\r\nx",
         u"",
         {},
         "byte 58: text follows the document's closing brace"},
        {"{\\rtf1 " + run + "{\\fonttbl{\\f0 x;}\\}",
         u"",
         {},
         "byte 53: a header group is never closed"},
    };
    for (const Case& c : cases) {
        std::u16string text = u"left over";
        std::vector<std::int32_t> lineStarts{7};
        EXPECT_EQ(readStoredFormText(c.rtf, text, lineStarts), c.error) << c.rtf;
        EXPECT_EQ(text, c.text) << c.rtf;
        EXPECT_EQ(lineStarts, c.lineStarts) << c.rtf;
        for (std::size_t block = 1; block <= c.rtf.size(); ++block) {
            std::size_t at = 0;
            const auto read = [&](char* into, std::size_t room) {
                const std::size_t count = std::min({block, room, c.rtf.size() - at});
                std::memcpy(into, c.rtf.data() + at, count);
                at += count;
                return count;
            };
            text = u"left over";
            lineStarts = {7};
            EXPECT_EQ(readStoredFormText(read, c.rtf.size(), text, lineStarts), c.error)
                << "blocks of " << block << ": " << c.rtf;
            EXPECT_EQ(text, c.text) << "blocks of " << block << ": " << c.rtf;
            EXPECT_EQ(lineStarts, c.lineStarts) << "blocks of " << block << ": " << c.rtf;
        }
    }
}

} // namespace
} // namespace tvt
