#include "documents/StoredFormReader.h"
#include "documents/StoredFormWriter.h"

#include <gtest/gtest.h>

namespace tvt {
namespace {

const std::string kHeader =
    "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}"
    "{\\f1\\froman\\fcharset2 Symbol;}}\r\n{\\colortbl\\red0\\green0\\blue0;}\r\n"
    "\\deflang1033\\pard\\plain\\f0\\fs17 ";

TEST(StoredFormWriter, WritesTheFixedFormByteForByte)
{
    const DocumentLines lines = {{"first"}, {""}, {"a\tb"}};
    EXPECT_EQ(writeStoredForm(lines),
              kHeader + "first\r\n\\par \r\n\\par a\\tab b\r\n\\par }");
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
                     "line 2, column 3: character code 1 cannot be stored (only printable ASCII and TAB)");
    }
    EXPECT_THROW(writeStoredForm({{"caf\xe9"}}), UnstorableText);
    EXPECT_THROW(writeStoredForm({{"a", ParagraphMark::None}, {"b"}}), UnstorableText);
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

} // namespace
} // namespace tvt
