#include "viewers/DocumentView.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <QFontMetricsF>

#include <cmath>
#include <functional>
#include <limits>

namespace tvt {
namespace {

class DocumentViewTest : public ::testing::Test {
protected:
    // Puts count numbered lines ("line 0" ...) in the view and shows it.
    void showManyLines(int count)
    {
        QString many;
        for (int i = 0; i < count; ++i)
            many += QStringLiteral("line %1\n").arg(i);
        view.setPlainText(many);
        view.show();
    }

    void SetUp() override
    {
        view.setPlainText(QStringLiteral("alpha beta\ngamma\tdelta\n\nend\n"));
        view.resize(400, 200);
    }

    DocumentView view;
};

// Character n of Text (from 1) sits at selection position n - 1, line breaks included.
TEST_F(DocumentViewTest, SelectionPositionsCountLikeThePlainText)
{
    const std::u16string text = view.Text();
    EXPECT_EQ(text, u"alpha beta\ngamma\tdelta\n\nend\n");
    const std::size_t position = text.find(u"delta");
    view.setSelStart(static_cast<std::int32_t>(position));
    view.setSelLength(5);
    EXPECT_EQ(view.SelStart(), static_cast<std::int32_t>(position));
    EXPECT_EQ(view.SelLength(), 5);
    EXPECT_EQ(view.SelText(), u"delta");
}

TEST_F(DocumentViewTest, SelTextAcrossLinesHoldsLineBreaksAsInText)
{
    view.setSelStart(6);
    view.setSelLength(10);
    EXPECT_EQ(view.SelText(), view.Text().substr(6, 10));
    EXPECT_EQ(view.SelText(), u"beta\ngamma");
}

TEST_F(DocumentViewTest, WritingSelStartPutsTheCaretThereWithNoSelection)
{
    view.setSelStart(3);
    view.setSelLength(4);
    view.setSelStart(8);
    EXPECT_EQ(view.SelStart(), 8);
    EXPECT_EQ(view.SelLength(), 0);
    EXPECT_EQ(view.SelText(), u"");
}

TEST_F(DocumentViewTest, PositionsAndLengthsPastTheEndStopAtTheEnd)
{
    const auto size = static_cast<std::int32_t>(view.Text().size());
    view.setSelStart(size - 2);
    view.setSelLength(100);
    EXPECT_EQ(view.SelLength(), 2);
    view.setSelLength(std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(view.SelLength(), 2);
    view.setSelStart(size + 50);
    EXPECT_EQ(view.SelStart(), size);
    view.setSelStart(-5);
    EXPECT_EQ(view.SelStart(), 0);
}

TEST_F(DocumentViewTest, ASelectionFarDownIsScrolledIntoView)
{
    showManyLines(2000);
    const std::u16string text = view.Text();
    const auto position = static_cast<std::int32_t>(text.find(u"line 1500\n"));
    view.setSelStart(position);
    view.setSelLength(9);
    const QRect caret = view.cursorRect();
    EXPECT_TRUE(view.viewport()->rect().contains(caret.center()));
    EXPECT_GT(view.verticalScrollBar()->value(), 1000);
}

TEST_F(DocumentViewTest, ShowsASelectionInFullColourWhenInactive)
{
    const QPalette pal = view.palette();
    EXPECT_EQ(pal.color(QPalette::Inactive, QPalette::Highlight),
              pal.color(QPalette::Active, QPalette::Highlight));
    EXPECT_EQ(pal.color(QPalette::Inactive, QPalette::HighlightedText),
              pal.color(QPalette::Active, QPalette::HighlightedText));
}

TEST_F(DocumentViewTest, TabStopsEvery720Twips)
{
    EXPECT_DOUBLE_EQ(view.tabStopDistance(), 48.0); // 720 twips at 96 dots per inch
}

// In the layout face's 8-point size, as the documents were made for: lines 13 pixels apart at
// 96 dots per inch, and the pack listing's FOLDER and FILE rows with their paths at the same
// stop (a face a fifth too wide puts FOLDER past the first stop, and its path one stop right).
TEST_F(DocumentViewTest, LinesStandThirteenPixelsApartAndTheListingsFirstColumnFitsItsStop)
{
    if (view.logicalDpiY() != 96)
        GTEST_SKIP() << "the layout's sizes are those of a 96-dpi screen";
    view.setPlainText(QStringLiteral("FOLDER\tF:\\#tarnwick\\sound\\\nFILE\tnull.wav\n"));
    view.show();
    const std::u16string text = view.Text();
    const auto folderPath = static_cast<std::int32_t>(text.find(u"F:"));
    const auto filePath = static_cast<std::int32_t>(text.find(u"null"));
    EXPECT_EQ(view.characterRect(filePath).top() - view.characterRect(folderPath).top(), 13);
    EXPECT_EQ(view.characterRect(0).height(), 13);
    EXPECT_EQ(view.characterRect(folderPath).left(), view.characterRect(filePath).left());
    EXPECT_EQ(view.characterRect(folderPath).left() - view.characterRect(0).left(), 48);
}

TEST_F(DocumentViewTest, ReportsKeysWithTheirVirtualKeyCodeAndCancelsThemOnZero)
{
    std::vector<std::int16_t> seen;
    QObject::connect(&view, &DocumentView::KeyDown, &view,
                     [&seen](std::int16_t& keyCode, Qt::KeyboardModifiers) {
                         seen.push_back(keyCode);
                         if (keyCode == 40)
                             keyCode = 0; // cancel Down
                     });
    view.show();
    view.setFocus();
    view.setSelStart(0);
    QTest::keyClick(&view, Qt::Key_F2);
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(seen, (std::vector<std::int16_t>{113, 40}));
    EXPECT_EQ(view.SelStart(), 0) << "a cancelled Down still moved the caret";
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(view.SelStart(), 1);
}

struct KeyCase {
    const char* what;
    std::int32_t anchor; // the selection before the key
    std::int32_t caret;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::int32_t expectedAnchor;
    std::int32_t expectedCaret;
};

// The text is "alpha beta\ngamma\tdelta\n\nend\n": lines start at 0, 11, 23 and 24.
TEST_F(DocumentViewTest, KeysMoveTheCaretAndShiftExtendsTheSelection)
{
    const std::vector<KeyCase> cases = {
        {"Right", 0, 0, Qt::Key_Right, Qt::NoModifier, 1, 1},
        {"Shift+Right", 0, 0, Qt::Key_Right, Qt::ShiftModifier, 0, 1},
        {"Left at the start", 0, 0, Qt::Key_Left, Qt::NoModifier, 0, 0},
        {"Left collapses a selection to its start", 2, 6, Qt::Key_Left, Qt::NoModifier, 2, 2},
        {"Right collapses a selection to its end", 6, 2, Qt::Key_Right, Qt::NoModifier, 6, 6},
        {"End", 3, 3, Qt::Key_End, Qt::NoModifier, 10, 10},
        {"Home", 14, 14, Qt::Key_Home, Qt::NoModifier, 11, 11},
        {"Shift+End", 11, 11, Qt::Key_End, Qt::ShiftModifier, 11, 22},
        {"Down from a line start", 0, 0, Qt::Key_Down, Qt::NoModifier, 11, 11},
        {"Down onto an empty line", 11, 11, Qt::Key_Down, Qt::NoModifier, 23, 23},
        {"Shift+Down takes the line break", 0, 0, Qt::Key_Down, Qt::ShiftModifier, 0, 11},
        {"Up on the first line stays", 4, 4, Qt::Key_Up, Qt::NoModifier, 4, 4},
        {"Ctrl+Right", 0, 0, Qt::Key_Right, Qt::ControlModifier, 6, 6},
        {"Ctrl+Left", 10, 10, Qt::Key_Left, Qt::ControlModifier, 6, 6},
        {"Ctrl+End", 0, 0, Qt::Key_End, Qt::ControlModifier, 28, 28},
        {"Ctrl+Shift+Home", 14, 14, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier, 14, 0},
        {"Ctrl+A", 3, 3, Qt::Key_A, Qt::ControlModifier, 0, 28},
    };
    view.show();
    view.setFocus();
    for (const KeyCase& c : cases) {
        view.setSelection(c.anchor, c.caret);
        QTest::keyClick(&view, c.key, c.modifiers);
        EXPECT_EQ(view.anchor(), c.expectedAnchor) << c.what;
        EXPECT_EQ(view.caret(), c.expectedCaret) << c.what;
    }
}

TEST_F(DocumentViewTest, UpAndDownKeepTheColumnAcrossAShortLine)
{
    view.setPlainText(QStringLiteral("abcdef\n\nabcdef"));
    view.show();
    view.setFocus();
    view.setSelStart(4);
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(view.SelStart(), 7) << "the empty line";
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(view.SelStart(), 12) << "back in the column it left";
}

TEST_F(DocumentViewTest, PageDownMovesAndScrollsByAScreen)
{
    showManyLines(500);
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_PageDown);
    const int page = view.verticalScrollBar()->pageStep();
    EXPECT_GT(page, 3);
    EXPECT_EQ(view.Text().substr(std::size_t(view.SelStart()), 8),
              u"line " + std::u16string(QString::number(page).toStdU16String()) + u"\n");
    EXPECT_EQ(view.verticalScrollBar()->value(), page);
    EXPECT_TRUE(view.viewport()->rect().contains(view.cursorRect().center()));
}

TEST_F(DocumentViewTest, TypingChangesNothing)
{
    view.show();
    view.setFocus();
    view.setSelStart(3);
    view.setSelLength(2);
    QTest::keyClicks(&view, QStringLiteral("xyz"));
    QTest::keyClick(&view, Qt::Key_Backspace);
    QTest::keyClick(&view, Qt::Key_Delete);
    QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(view.Text(), u"alpha beta\ngamma\tdelta\n\nend\n");
}

TEST_F(DocumentViewTest, TheMouseSetsAndExtendsTheSelection)
{
    view.show();
    auto at = [this](std::int32_t position) {
        const QRect box = view.characterRect(position);
        return QPoint(box.left() + 1, box.center().y());
    };
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at(13));
    EXPECT_EQ(view.SelStart(), 13);
    EXPECT_EQ(view.SelLength(), 0);
    EXPECT_EQ(view.positionAt(at(13)), 13);

    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier, at(17));
    EXPECT_EQ(view.SelText(), u"mma\t");

    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, at(0));
    QMouseEvent drag(QEvent::MouseMove, at(5), view.viewport()->mapToGlobal(at(5)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &drag);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, at(5));
    EXPECT_EQ(view.SelText(), u"alpha");

    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at(19));
    EXPECT_EQ(view.SelText(), u"delta");
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at(19));
    EXPECT_EQ(view.SelText(), u"gamma\tdelta") << "a third click takes the line";
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at(19));
    EXPECT_EQ(view.SelStart(), 19) << "a fourth is a click of its own";
    EXPECT_EQ(view.SelLength(), 0);

    const QPoint farRight(view.viewport()->width() - 2, at(0).y());
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, farRight);
    EXPECT_EQ(view.SelStart(), 10) << "past the end of a line is its end";
}

// A drag held far below the view scrolls at the pace of DragScroll, not a line at a time.
TEST_F(DocumentViewTest, ADragFarPastTheBottomScrollsManyLinesAStep)
{
    showManyLines(20000);
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    const QPoint farBelow(5, view.viewport()->height() + 100);
    QMouseEvent drag(QEvent::MouseMove, farBelow, view.viewport()->mapToGlobal(farBelow),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &drag);
    // About 50 lines a step of 50 ms at 100 pixels out: 100 lines within two seconds, where a
    // line a step would take five.
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.verticalScrollBar()->value() >= 100; }, 2000))
        << view.verticalScrollBar()->value();
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, farBelow);
    EXPECT_GT(view.SelLength(), 100) << "the selection follows";
}

TEST_F(DocumentViewTest, CopyPutsTheSelectionOnTheClipboard)
{
    view.show();
    view.setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before")) << "nothing selected";
    view.setSelStart(6);
    view.setSelLength(10);
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("beta\ngamma"));
}

TEST_F(DocumentViewTest, PaintsTheSelectionInTheHighlightColour)
{
    view.show();
    view.setSelStart(17);
    view.setSelLength(5); // delta
    const QImage image = view.viewport()->grab().toImage();
    const QColor highlight = view.palette().color(QPalette::Highlight);
    auto highlighted = [&](QRect box) {
        int count = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                count += image.pixelColor(x, y) == highlight;
        return count;
    };
    const QRect selected = view.characterRect(17).united(view.characterRect(21));
    const QRect unselected = view.characterRect(11).united(view.characterRect(15));
    EXPECT_GT(highlighted(selected), selected.width() * selected.height() / 2);
    EXPECT_EQ(highlighted(unselected), 0);
}

TEST_F(DocumentViewTest, ALongLineScrollsSidewaysToShowASelectionAtItsEnd)
{
    view.setPlainText(QString(600, QLatin1Char('x')) + QStringLiteral("target\nshort"));
    view.show();
    EXPECT_GT(view.horizontalScrollBar()->maximum(), 0);
    view.setSelStart(600);
    view.setSelLength(6);
    const QRect viewport = view.viewport()->rect();
    EXPECT_TRUE(viewport.contains(view.characterRect(600).center()));
    EXPECT_TRUE(viewport.contains(view.characterRect(605).center()));
    view.setSelStart(0);
    EXPECT_EQ(view.horizontalScrollBar()->value(), 0);
}

TEST_F(DocumentViewTest, AssistiveTechnologyReadsAndSetsTheTextAndSelection)
{
    view.show();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);
    EXPECT_TRUE(accessible->state().readOnly);
    EXPECT_TRUE(accessible->state().multiLine);
    QAccessibleTextInterface* text = accessible->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), 28);
    EXPECT_EQ(text->text(11, 16), QStringLiteral("gamma"));
    text->setSelection(0, 17, 22);
    EXPECT_EQ(view.SelText(), u"delta");
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(start, 17);
    EXPECT_EQ(end, 22);
    EXPECT_EQ(text->cursorPosition(), 22);
    const QRect box = text->characterRect(12);
    EXPECT_EQ(text->offsetAtPoint(QPoint(box.left() + 1, box.center().y())), 12);
}

// Lets the view measure the lines it has not shown, as it does between events once it has
// painted.
void measureAll(DocumentView& view)
{
    (void)view.viewport()->grab();
    for (int i = 0; i < 100000 && !view.isWidthMeasured(); ++i)
        QCoreApplication::processEvents();
    ASSERT_TRUE(view.isWidthMeasured());
}

// The room made for the widest line is measured from single characters, the lines not shown
// once the view has painted; it must hold every line as it is laid out, without much room to
// spare.
TEST(DocumentViewDocument, ScrollsSidewaysJustFarEnoughForItsWidestLine)
{
    for (const CatalogueEntry& entry : documentCatalogue()) {
        DocumentView view;
        view.resize(300, 200);
        view.setDocument(entry.id);
        view.show();
        measureAll(view);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        option.setTabStopDistance(view.tabStopDistance());
        qreal widest = 0;
        for (const QString& line : view.toPlainText().split(QLatin1Char('\n'))) {
            QTextLayout layout(line, view.font());
            layout.setTextOption(option);
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            widest = std::max(widest, layout.lineAt(0).naturalTextWidth());
        }
        const QScrollBar* horizontal = view.horizontalScrollBar();
        const int room = horizontal->maximum() + view.viewport()->width();
        EXPECT_GE(room, widest) << entry.fileName;
        EXPECT_LE(room, widest + 12) << entry.fileName; // the margins and the caret
    }
}

// Opening a document measures what is on its first screen (and the line with the most
// characters), nothing more; the rest is measured after the first paint, and the room to scroll
// sideways then grows to what measuring the whole text at once gives. A line brought into view
// before it is reached is measured as it comes.
TEST(DocumentViewDocument, MeasuresTheLinesNotShownAfterTheFirstPaint)
{
    // The longest line has the most characters, narrow ones; a shorter line of wide ones far
    // down is the widest.
    const QString longest(120, QLatin1Char('i'));
    const QString widest(100, QLatin1Char('W'));
    const int wideLine = 3000;
    QString text;
    for (int i = 0; i < 6000; ++i)
        text += (i == 10         ? longest
                 : i == wideLine ? widest
                                 : QStringLiteral("row %1").arg(i)) +
                QLatin1Char('\n');

    // What measuring the whole text gives: the room of the widest line, alone in a view (that
    // then also lays it out, which may widen it a little, as it does any line painted).
    const auto roomOf = [](const DocumentView& view) {
        return view.horizontalScrollBar()->maximum() + view.viewport()->width();
    };
    DocumentView alone;
    alone.resize(300, 200);
    alone.setPlainText(widest);
    const int wholeRoom = roomOf(alone);
    alone.show();
    measureAll(alone);
    const int paintedRoom = roomOf(alone);
    ASSERT_GT(alone.horizontalScrollBar()->maximum(), 0);

    struct Case {
        const char* what;
        bool scrollToTheWideLine; // before measuring has reached it
    };
    for (const Case& c : {Case{"left to measure", false}, Case{"the wide line shown", true}}) {
        SCOPED_TRACE(c.what);
        DocumentView view;
        view.resize(300, 200);
        view.setPlainText(text);
        view.show();
        (void)view.viewport()->grab(); // the first paint
        EXPECT_LT(view.charactersMeasured(), 1000) << "the first screen and the longest line";
        EXPECT_FALSE(view.isWidthMeasured());
        EXPECT_LT(roomOf(view), wholeRoom);
        if (c.scrollToTheWideLine) {
            const auto end = static_cast<std::int32_t>(text.indexOf(widest) + widest.size());
            view.setSelStart(end);
            EXPECT_TRUE(view.viewport()->rect().contains(view.cursorRect().center()))
                << "the end of the wide line is scrolled into view";
            EXPECT_EQ(roomOf(view), wholeRoom);
            EXPECT_FALSE(view.isWidthMeasured());
        }
        measureAll(view);
        EXPECT_EQ(roomOf(view), c.scrollToTheWideLine ? paintedRoom : wholeRoom);
        EXPECT_LT(view.charactersMeasured(), 2 * text.size()) << "each line measured about once";
    }
}

// ---- A line of millions of characters ----

// A line far wider than the 2^25 pixels that Qt's text layout can place a glyph at, between
// short lines; words, tabs and letters past Latin-1 in it.
constexpr std::int32_t kLongLength = 8'000'000;

const QString& longText()
{
    static const QString text = [] {
        const QString words = QStringLiteral(
            "The quick brown fox\tjumps over the lazy d\u00f6g; \u0416\u0438\u0432\u0438 AVAV To 0123 ");
        QString line;
        line.reserve(kLongLength);
        while (line.size() + words.size() <= kLongLength)
            line += words;
        line += QString(kLongLength - line.size(), QLatin1Char('x'));
        QString all = QStringLiteral("before\n") + line + QLatin1Char('\n');
        for (int i = 0; i < 50; ++i)
            all += QStringLiteral("after %1\n").arg(i);
        return all;
    }();
    return text;
}

class DocumentViewLongLine : public ::testing::Test {
protected:
    static constexpr std::int32_t kStart = 7; // the long line's first position
    static constexpr std::int32_t kEnd = kStart + kLongLength;

    void SetUp() override
    {
        view.resize(400, 200);
        view.setPlainText(longText());
        view.show();
        view.setFocus();
        view.setSelStart(kStart);
        margin = view.cursorRect().x();
    }

    // Where the column of the long line begins across it, as the advances of its characters
    // (and the tab stops) add up, one character after the other; from the first column asked
    // for on, which must come in order.
    double addedUpTo(std::int32_t column)
    {
        const QFontMetricsF metrics(view.font());
        const qreal tab = view.tabStopDistance();
        for (; m_column < column; ++m_column) {
            const QChar c = longText()[kStart + m_column];
            m_x = c == QLatin1Char('\t') ? (std::floor(m_x / tab) + 1) * tab
                                         : m_x + metrics.horizontalAdvance(c);
        }
        return m_x;
    }

    // The caret's place across the line, with the margin and the scrolling taken off.
    double caretAcross() const
    {
        return view.cursorRect().x() + view.horizontalScrollBar()->value() - margin;
    }

    DocumentView view;
    int margin = 0;

private:
    std::int32_t m_column = 0;
    double m_x = 0;
};

struct StepCase {
    const char* what;
    std::function<void(DocumentView&)> step;
};

// Painting, keys, the mouse and selections from code lay out the part of the long line that is
// shown or asked about: a few chunks, not the line.
TEST_F(DocumentViewLongLine, EveryStepLaysOutOnlyWhatItShows)
{
    auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return [k, modifiers](DocumentView& v) { QTest::keyClick(&v, k, modifiers); };
    };
    const std::vector<StepCase> steps = {
        {"a paint at the start", [](DocumentView&) {}},
        {"End", key(Qt::Key_End)},
        {"Left", key(Qt::Key_Left)},
        {"Right", key(Qt::Key_Right)},
        {"Ctrl+Left", key(Qt::Key_Left, Qt::ControlModifier)},
        {"Shift+Home", key(Qt::Key_Home, Qt::ShiftModifier)},
        {"Shift+End", key(Qt::Key_End, Qt::ShiftModifier)},
        {"Home", key(Qt::Key_Home)},
        {"End again", key(Qt::Key_End)},
        {"Page Down", key(Qt::Key_PageDown)},
        {"Page Up", key(Qt::Key_PageUp)},
        {"Down, off the line", key(Qt::Key_Down)},
        {"Up, back onto it", key(Qt::Key_Up)},
        {"a click near the end",
         [](DocumentView& v) {
             const QRect box = v.characterRect(kEnd - 3);
             QTest::mouseClick(v.viewport(), Qt::LeftButton, Qt::NoModifier,
                               QPoint(box.left() + 1, box.center().y()));
         }},
        {"a page sideways",
         [](DocumentView& v) {
             v.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
         }},
        {"a selection from code in the middle",
         [](DocumentView& v) {
             v.setSelStart(kStart + kLongLength / 2);
             v.setSelLength(5);
         }},
        {"the caret's and a character's place",
         [](DocumentView& v) {
             (void)v.cursorRect();
             (void)v.characterRect(kEnd - 1);
             (void)v.positionAt(QPointF(200, 30));
         }},
    };
    for (const StepCase& s : steps) {
        const std::int64_t before = view.charactersLaidOut();
        s.step(view);
        (void)view.viewport()->grab(); // a paint of all that is shown
        const std::int64_t laidOut = view.charactersLaidOut() - before;
        EXPECT_GT(laidOut, 0) << s.what;
        EXPECT_LT(laidOut, kLongLength / 100) << s.what;
    }
    EXPECT_EQ(view.SelStart(), kStart + kLongLength / 2) << "the steps did what they say";
}

// Near the end of the line the caret stands where the advances before it add up to, the room to
// scroll sideways just holds the line, and a click finds the character it falls on.
TEST_F(DocumentViewLongLine, CaretRoomAndClicksHoldNearTheEnd)
{
    QTest::keyClick(&view, Qt::Key_End);
    ASSERT_EQ(view.caret(), kEnd);
    EXPECT_TRUE(view.viewport()->rect().contains(view.cursorRect().center()))
        << "End shows the caret";
    const std::int32_t window = 2500; // more than two chunks of the line's layout
    for (std::int32_t column = kLongLength - window; column <= kLongLength; ++column) {
        const QRect box = view.characterRect(kStart + column);
        EXPECT_NEAR(box.left() + view.horizontalScrollBar()->value() - margin, addedUpTo(column),
                    1.0)
            << column;
        if (column % 41 == 0 && column < kLongLength) { // a click on the character's left edge
            EXPECT_EQ(view.positionAt(QPointF(box.left() + 1, box.center().y())), kStart + column)
                << column;
        }
    }
    EXPECT_NEAR(caretAcross(), addedUpTo(kLongLength), 1.0);
    const int room = view.horizontalScrollBar()->maximum() + view.viewport()->width();
    EXPECT_GE(room, addedUpTo(kLongLength));
    EXPECT_LE(room, addedUpTo(kLongLength) + 12); // the margins and the caret
    const QPoint pastTheEnd(view.cursorRect().x() + 30, view.cursorRect().center().y());
    EXPECT_EQ(view.positionAt(pastTheEnd), kEnd);
}

TEST_F(DocumentViewLongLine, SelectsAndPaintsNearTheEnd)
{
    QTest::keyClick(&view, Qt::Key_End);
    QTest::keyClick(&view, Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(view.anchor(), kEnd);
    EXPECT_EQ(view.caret(), kStart);
    EXPECT_EQ(view.horizontalScrollBar()->value(), 0);
    QTest::keyClick(&view, Qt::Key_End);
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(&view, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(view.SelText(), longText().mid(kEnd - 5, 5).toStdU16String());

    const QImage image = view.viewport()->grab().toImage();
    const QColor highlight = view.palette().color(QPalette::Highlight);
    const QColor base = view.palette().color(QPalette::Base);
    auto count = [&](QRect box, auto&& counted) {
        int n = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                n += counted(image.pixelColor(x, y));
        return n;
    };
    auto isHighlight = [&](QColor c) { return c == highlight; };
    auto isInk = [&](QColor c) { return c != base && c != highlight; };
    const QRect selected = view.characterRect(kEnd - 5).united(view.characterRect(kEnd - 1));
    const QRect before = view.characterRect(kEnd - 40).united(view.characterRect(kEnd - 7));
    ASSERT_TRUE(view.viewport()->rect().contains(before));
    EXPECT_GT(count(selected, isHighlight), selected.width() * selected.height() / 2);
    EXPECT_EQ(count(before, isHighlight), 0);
    EXPECT_GT(count(before, isInk), before.width()) << "the end of the line shows its text";
    const QRect beyond(view.characterRect(kEnd).right() + 2, before.top(), 40, before.height());
    EXPECT_EQ(count(beyond.intersected(view.viewport()->rect()), isInk), 0)
        << "nothing is drawn past the line's end";
}

// A line of some thousands of characters, as long as any of the shipped documents' and longer,
// is laid out whole and shaped as a whole, kerning and all.
TEST(DocumentViewLine, AFewThousandCharactersAreLaidOutAsOneLine)
{
    QString line;
    while (line.size() < 4000)
        line += QStringLiteral("AVAV To Ta WAVE Yo ");
    line.truncate(4000);
    DocumentView view;
    view.resize(400, 200);
    view.setPlainText(line + QStringLiteral("\nshort"));
    view.show();
    const int margin = view.cursorRect().x();
    view.setSelStart(static_cast<std::int32_t>(line.size()));
    QTextLayout layout(line, view.font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(view.tabStopDistance());
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    EXPECT_EQ(view.cursorRect().x() + view.horizontalScrollBar()->value() - margin,
              qRound(layout.lineAt(0).cursorToX(int(line.size()))));
}

TEST(DocumentViewDocument, LoadsADocumentShownFromItsStart)
{
    DocumentView view;
    view.setDocument(DocumentId::Help);
    EXPECT_EQ(view.Text().rfind(u"Tarnwick Velmora Tool v1.0 Help file", 0), 0u);
    EXPECT_EQ(view.SelStart(), 0);
    EXPECT_EQ(view.SelLength(), 0);
    EXPECT_FALSE(view.isTextEmpty());
    view.setPlainText(QString());
    EXPECT_TRUE(view.isTextEmpty());
}

} // namespace
} // namespace tvt
