#include "viewers/DocumentView.h"

#include <QAccessible>
#include <QAccessibleInterface>

#include <gtest/gtest.h>

#include <vector>

namespace tvt {
namespace {

// A piece of text as assistive technology gets it: the text and where it starts and ends.
struct Piece {
    QString text;
    int start;
    int end;

    friend bool operator==(const Piece&, const Piece&) = default;
};

void PrintTo(const Piece& piece, std::ostream* out)
{
    *out << '"' << piece.text.toStdString() << "\" " << piece.start << ".." << piece.end;
}

enum class Side { Before, At, After };

Piece wordOf(QAccessibleTextInterface& text, Side side, int offset)
{
    Piece piece{{}, -9, -9};
    switch (side) {
    case Side::Before:
        piece.text =
            text.textBeforeOffset(offset, QAccessible::WordBoundary, &piece.start, &piece.end);
        break;
    case Side::At:
        piece.text = text.textAtOffset(offset, QAccessible::WordBoundary, &piece.start, &piece.end);
        break;
    case Side::After:
        piece.text =
            text.textAfterOffset(offset, QAccessible::WordBoundary, &piece.start, &piece.end);
        break;
    }
    return piece;
}

class DocumentViewAccessibleTest : public ::testing::Test {
protected:
    QAccessibleTextInterface& textOf(const QString& text)
    {
        view.setPlainText(text);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&view);
        EXPECT_NE(accessible, nullptr);
        EXPECT_NE(accessible->textInterface(), nullptr);
        return *accessible->textInterface();
    }

    DocumentView view;
};

// A word runs from its start to the next word's start, its trailing spaces, punctuation and line
// break with it: the word-start boundary of AT-SPI, which a screen reader moving by words reads.
TEST_F(DocumentViewAccessibleTest, AWordRunsFromItsStartToTheNextWordsStart)
{
    // Words start at 0, 6, 12 and 20; the text is 25 characters long.
    const QString sample = QStringLiteral("alpha beta, gamma\n  delta");
    struct Case {
        QString text;
        Side side;
        int offset;
        Piece expected;
    };
    const std::vector<Case> cases{
        {sample, Side::At, 0, {QStringLiteral("alpha "), 0, 6}},
        // Just before the second word, where a reader looks after the first Ctrl+Right.
        {sample, Side::At, 5, {QStringLiteral("alpha "), 0, 6}},
        {sample, Side::At, 6, {QStringLiteral("beta, "), 6, 12}},
        {sample, Side::At, 10, {QStringLiteral("beta, "), 6, 12}},
        {sample, Side::At, 18, {QStringLiteral("gamma\n  "), 12, 20}},
        {sample, Side::At, 22, {QStringLiteral("delta"), 20, 25}},
        // At the end of the text: the last word; -1 stands for the end.
        {sample, Side::At, 25, {QStringLiteral("delta"), 20, 25}},
        {sample, Side::At, -1, {QStringLiteral("delta"), 20, 25}},
        {sample, Side::At, 26, {QString(), -1, -1}},
        {sample, Side::At, -3, {QString(), -1, -1}},
        {sample, Side::Before, 0, {QString(), 0, 0}},
        {sample, Side::Before, 3, {QString(), 0, 0}},
        {sample, Side::Before, 6, {QStringLiteral("alpha "), 0, 6}},
        {sample, Side::Before, 19, {QStringLiteral("beta, "), 6, 12}},
        {sample, Side::Before, 25, {QStringLiteral("gamma\n  "), 12, 20}},
        {sample, Side::After, 0, {QStringLiteral("beta, "), 6, 12}},
        {sample, Side::After, 11, {QStringLiteral("gamma\n  "), 12, 20}},
        {sample, Side::After, 12, {QStringLiteral("delta"), 20, 25}},
        {sample, Side::After, 20, {QString(), 25, 25}},
        {sample, Side::After, 25, {QString(), 25, 25}},
        // Spaces before the first word are a piece of their own.
        {QStringLiteral("  lead word"), Side::At, 0, {QStringLiteral("  "), 0, 2}},
        {QStringLiteral("  lead word"), Side::At, 2, {QStringLiteral("lead "), 2, 7}},
        {QStringLiteral("  lead word"), Side::Before, 2, {QStringLiteral("  "), 0, 2}},
        // Words as Unicode has them: an apostrophe or a decimal point does not end one.
        {QStringLiteral("don't stop"), Side::At, 3, {QStringLiteral("don't "), 0, 6}},
        {QStringLiteral("pi 3.14 ok"), Side::At, 5, {QStringLiteral("3.14 "), 3, 8}},
        // Nothing but punctuation: no word starts, the whole text is one piece.
        {QStringLiteral("... !!!"), Side::At, 4, {QStringLiteral("... !!!"), 0, 7}},
        {QString(), Side::At, 0, {QString(), 0, 0}},
    };
    for (const Case& c : cases) {
        QAccessibleTextInterface& text = textOf(c.text);
        EXPECT_EQ(wordOf(text, c.side, c.offset), c.expected)
            << c.text.toStdString() << " side " << int(c.side) << " offset " << c.offset;
    }
}

TEST_F(DocumentViewAccessibleTest, MinusTwoIsTheCaret)
{
    QAccessibleTextInterface& text = textOf(QStringLiteral("alpha beta gamma"));
    view.setSelStart(8);
    EXPECT_EQ(wordOf(text, Side::At, -2), (Piece{QStringLiteral("beta "), 6, 11}));
    EXPECT_EQ(wordOf(text, Side::After, -2), (Piece{QStringLiteral("gamma"), 11, 16}));
}

// Words far apart, or a word far longer than a line, are found whole however far they reach.
TEST_F(DocumentViewAccessibleTest, WordsAreFoundWholeFarFromTheOffset)
{
    const QString spaced = QStringLiteral("first") + QString(3000, u' ') + QStringLiteral("last");
    QAccessibleTextInterface& text = textOf(spaced);
    EXPECT_EQ(wordOf(text, Side::At, 1700).start, 0);
    EXPECT_EQ(wordOf(text, Side::At, 1700).end, 3005);
    EXPECT_EQ(wordOf(text, Side::After, 2), (Piece{QStringLiteral("last"), 3005, 3009}));
    EXPECT_EQ(wordOf(text, Side::Before, 3008).end, 3005);

    const QString longWord = QString(5000, u'x') + QStringLiteral(" y");
    QAccessibleTextInterface& longText = textOf(longWord);
    EXPECT_EQ(wordOf(longText, Side::At, 4000).start, 0);
    EXPECT_EQ(wordOf(longText, Side::At, 4000).end, 5001);
    EXPECT_EQ(wordOf(longText, Side::At, 5001), (Piece{QStringLiteral("y"), 5001, 5002}));
}

// Characters and lines keep the boundaries they had.
TEST_F(DocumentViewAccessibleTest, OtherBoundariesAreLeftAsTheyWere)
{
    QAccessibleTextInterface& text = textOf(QStringLiteral("alpha beta"));
    int start = -1;
    int end = -1;
    EXPECT_EQ(text.textAtOffset(6, QAccessible::CharBoundary, &start, &end), QStringLiteral("b"));
    EXPECT_EQ(start, 6);
    EXPECT_EQ(end, 7);
}

} // namespace
} // namespace tvt
