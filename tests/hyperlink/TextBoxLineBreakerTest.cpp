#include "hyperlink/TextBoxLineBreaker.h"

#include "hyperlink/HyperLink.h"
#include "hyperlink/LinkFonts.h"
#include "platform/widgets/QtStrings.h"
#include "platform/widgets/ScreenTwips.h"

#include <QFontMetricsF>
#include <QWidget>

#include <gtest/gtest.h>

namespace tvt {
namespace {

class TextBoxLineBreakerTest : public ::testing::Test {
protected:
    std::vector<std::u16string> lines() const
    {
        std::vector<std::u16string> result;
        const std::u16string text = breaker.text();
        for (std::int32_t i = 0; i < breaker.lineCount(); ++i) {
            const std::int32_t start = breaker.lineIndex(i);
            result.push_back(
                text.substr(std::size_t(start), std::size_t(breaker.lineLength(start))));
        }
        return result;
    }
    double widthOf(const std::u16string& text) const
    {
        return QFontMetricsF(toQFont(HyperLink::creationFont()), &surface)
            .horizontalAdvance(toQString(text).trimmed());
    }
    double boxWidthPixels(double twips) const { return screenTwips(&surface).toPixelsX(twips); }

    QWidget surface;
    TextBoxLineBreaker breaker{surface};
};

TEST_F(TextBoxLineBreakerTest, BreaksAtWordsToFitItsWidthAndAgainWhenItNarrows)
{
    breaker.setFontSettings(HyperLink::creationFont());
    breaker.setText(u"alpha beta gamma delta epsilon zeta eta theta");
    breaker.place(0, 0, 1500, 375);
    const auto wide = lines();
    ASSERT_GT(wide.size(), 1u);
    std::u16string joined;
    for (const auto& line : wide) {
        EXPECT_LE(widthOf(line), boxWidthPixels(1500)) << toQString(line).toStdString();
        joined += line;
    }
    EXPECT_EQ(joined, breaker.text()) << "every character is on exactly one line";
    for (std::size_t i = 0; i + 1 < wide.size(); ++i)
        EXPECT_EQ(wide[i].back(), u' ') << "lines end at a word boundary";

    breaker.place(0, 0, 700, 375);
    const auto narrow = lines();
    EXPECT_GT(narrow.size(), wide.size());
    for (const auto& line : narrow)
        EXPECT_LE(widthOf(line), boxWidthPixels(700)) << toQString(line).toStdString();
}

// Only CR LF ends a line, as in a multi-line text box; a lone LF or CR stays inside its line.
TEST_F(TextBoxLineBreakerTest, TheTextsOwnLineBreaksEndLinesAndAnEmptyLineHasNoLength)
{
    breaker.setFontSettings(HyperLink::creationFont());
    breaker.place(0, 0, 5000, 375);
    breaker.setText(u"first\r\n\r\nsecond\nthird\rfourth\r\n");
    EXPECT_EQ(lines(), (std::vector<std::u16string>{u"first", u"", u"second\nthird\rfourth", u""}));
    EXPECT_EQ(breaker.lineIndex(1), 7);
    EXPECT_EQ(breaker.lineIndex(2), 9);
    EXPECT_EQ(breaker.lineLength(7), 0);
    EXPECT_EQ(breaker.lineLength(3), 5) << "an index inside a line gives that line's length";
    EXPECT_EQ(breaker.lineIndex(4), -1);

    breaker.setText(u"");
    EXPECT_EQ(breaker.lineCount(), 1);
    EXPECT_EQ(breaker.lineLength(0), 0);
}

// A hyphen or a slash is part of its word: the line breaks at the space before the word.
TEST_F(TextBoxLineBreakerTest, BreaksOnlyAfterSpacesNotAfterHyphensOrSlashes)
{
    breaker.setFontSettings(HyperLink::creationFont());
    breaker.setText(u"Forums/Help well-known pages");
    // Room for "Forums/Help well-" but not for "Forums/Help well-known".
    const double room = widthOf(u"Forums/Help well-") + 1;
    breaker.place(0, 0, screenTwips(&surface).toTwipsX(room), 375);
    ASSERT_LT(room, widthOf(u"Forums/Help well-known"));
    EXPECT_EQ(lines(), (std::vector<std::u16string>{u"Forums/Help ", u"well-known pages"}));
}

TEST_F(TextBoxLineBreakerTest, AWordWiderThanTheBoxIsBrokenInside)
{
    breaker.setFontSettings(HyperLink::creationFont());
    breaker.place(0, 0, 300, 375);
    breaker.setText(u"Supercalifragilistic");
    const auto broken = lines();
    ASSERT_GT(broken.size(), 1u);
    for (const auto& line : broken) {
        EXPECT_FALSE(line.empty());
        EXPECT_LE(widthOf(line), boxWidthPixels(300));
    }
}

} // namespace
} // namespace tvt
