#include "viewers/DocumentView.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QTest>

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

// A word runs from a place where Ctrl+Right stops to the next, its trailing blanks with it: a
// line break, an empty line, a run of punctuation and the blanks that indent a line are words of
// their own, not the end of the word before them. A word as Unicode has it stays whole.
TEST_F(DocumentViewAccessibleTest, AWordRunsFromOneStopOfTheCaretToTheNext)
{
    // Words start at 0, 6, 10, 12, 17, 18 and 20; the text is 25 characters long.
    const QString sample = QStringLiteral("alpha beta, gamma\n  delta");
    // Words start at 0, 5, 6, 7, 10 and 11; the text is 15 characters long.
    const QString lines = QStringLiteral("alpha\n\n...\nbeta");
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
        {sample, Side::At, 6, {QStringLiteral("beta"), 6, 10}},
        // The comma, where the caret stops after "beta".
        {sample, Side::At, 10, {QStringLiteral(", "), 10, 12}},
        {sample, Side::At, 16, {QStringLiteral("gamma"), 12, 17}},
        {sample, Side::At, 17, {QStringLiteral("\n"), 17, 18}},
        {sample, Side::At, 18, {QStringLiteral("  "), 18, 20}},
        {sample, Side::At, 22, {QStringLiteral("delta"), 20, 25}},
        // At the end of the text: the last word; -1 stands for the end.
        {sample, Side::At, 25, {QStringLiteral("delta"), 20, 25}},
        {sample, Side::At, -1, {QStringLiteral("delta"), 20, 25}},
        {sample, Side::At, 26, {QString(), -1, -1}},
        {sample, Side::At, -3, {QString(), -1, -1}},
        {sample, Side::Before, 0, {QString(), 0, 0}},
        {sample, Side::Before, 3, {QString(), 0, 0}},
        {sample, Side::Before, 6, {QStringLiteral("alpha "), 0, 6}},
        {sample, Side::Before, 11, {QStringLiteral("beta"), 6, 10}},
        {sample, Side::Before, 19, {QStringLiteral("\n"), 17, 18}},
        {sample, Side::Before, 25, {QStringLiteral("  "), 18, 20}},
        {sample, Side::After, 0, {QStringLiteral("beta"), 6, 10}},
        {sample, Side::After, 6, {QStringLiteral(", "), 10, 12}},
        {sample, Side::After, 11, {QStringLiteral("gamma"), 12, 17}},
        {sample, Side::After, 12, {QStringLiteral("\n"), 17, 18}},
        {sample, Side::After, 20, {QString(), 25, 25}},
        {sample, Side::After, 25, {QString(), 25, 25}},
        // An empty line and a line of punctuation: each line break and the punctuation are words
        // of their own, none the end of "alpha".
        {lines, Side::At, 4, {QStringLiteral("alpha"), 0, 5}},
        {lines, Side::At, 5, {QStringLiteral("\n"), 5, 6}},
        {lines, Side::At, 6, {QStringLiteral("\n"), 6, 7}},
        {lines, Side::At, 7, {QStringLiteral("..."), 7, 10}},
        {lines, Side::At, 9, {QStringLiteral("..."), 7, 10}},
        {lines, Side::At, 10, {QStringLiteral("\n"), 10, 11}},
        {lines, Side::At, 11, {QStringLiteral("beta"), 11, 15}},
        {lines, Side::After, 5, {QStringLiteral("\n"), 6, 7}},
        {lines, Side::After, 6, {QStringLiteral("..."), 7, 10}},
        {lines, Side::After, 7, {QStringLiteral("\n"), 10, 11}},
        {lines, Side::After, 10, {QStringLiteral("beta"), 11, 15}},
        {lines, Side::Before, 7, {QStringLiteral("\n"), 6, 7}},
        {lines, Side::Before, 11, {QStringLiteral("\n"), 10, 11}},
        {lines, Side::Before, 15, {QStringLiteral("\n"), 10, 11}},
        // Spaces before the first word are a piece of their own.
        {QStringLiteral("  lead word"), Side::At, 0, {QStringLiteral("  "), 0, 2}},
        {QStringLiteral("  lead word"), Side::At, 2, {QStringLiteral("lead "), 2, 7}},
        {QStringLiteral("  lead word"), Side::Before, 2, {QStringLiteral("  "), 0, 2}},
        // Words as Unicode has them: an apostrophe or a decimal point does not end one, where the
        // caret stops at them.
        {QStringLiteral("don't stop"), Side::At, 3, {QStringLiteral("don't "), 0, 6}},
        {QStringLiteral("don't stop"), Side::After, 0, {QStringLiteral("stop"), 6, 10}},
        {QStringLiteral("pi 3.14 ok"), Side::At, 5, {QStringLiteral("3.14 "), 3, 8}},
        // Nothing but punctuation: a word where each run starts.
        {QStringLiteral("... !!!"), Side::At, 1, {QStringLiteral("... "), 0, 4}},
        {QStringLiteral("... !!!"), Side::At, 4, {QStringLiteral("!!!"), 4, 7}},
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

// What a screen reader hears of a caret move: where the caret now is, and the word there.
struct CaretMove {
    int caret;
    QString word;

    friend bool operator==(const CaretMove&, const CaretMove&) = default;
};

void PrintTo(const CaretMove& move, std::ostream* out)
{
    *out << move.caret << " \"" << move.word.toStdString() << '"';
}

// Presses a key on the view so many times and asks, after each press, for the caret and the word
// at it as a screen reader does when the caret has moved (-2 is the caret).
std::vector<CaretMove> movesOf(DocumentView& view, QAccessibleTextInterface& text, Qt::Key key,
                               int times)
{
    std::vector<CaretMove> moves;
    for (int i = 0; i < times; ++i) {
        QTest::keyClick(&view, key, Qt::ControlModifier);
        moves.push_back({text.cursorPosition(), wordOf(text, Side::At, -2).text});
    }
    return moves;
}

// Ctrl+Right across an empty line and a line of punctuation: the word at the caret is the one
// ahead of it, never the previous line's; Ctrl+Left goes back the same way.
TEST_F(DocumentViewAccessibleTest, AfterCtrlArrowTheWordAtTheCaretIsTheOneAheadOfIt)
{
    QAccessibleTextInterface& text = textOf(QStringLiteral("alpha\n\n...\nbeta"));
    EXPECT_EQ(movesOf(view, text, Qt::Key_Right, 5),
              (std::vector<CaretMove>{{5, QStringLiteral("\n")},
                                      {6, QStringLiteral("\n")},
                                      {7, QStringLiteral("...")},
                                      {10, QStringLiteral("\n")},
                                      {11, QStringLiteral("beta")}}));
    EXPECT_EQ(movesOf(view, text, Qt::Key_Left, 5),
              (std::vector<CaretMove>{{10, QStringLiteral("\n")},
                                      {7, QStringLiteral("...")},
                                      {6, QStringLiteral("\n")},
                                      {5, QStringLiteral("\n")},
                                      {0, QStringLiteral("alpha")}}));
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
