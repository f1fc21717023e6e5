#include "viewers/RichTextView.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace tvt {
namespace {

class RichTextViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.setPlainText(QStringLiteral("alpha beta\ngamma\tdelta\n\nend\n"));
        view.resize(400, 200);
    }

    RichTextView view;
};

// Character n of Text (from 1) sits at selection position n - 1, line breaks included.
TEST_F(RichTextViewTest, SelectionPositionsCountLikeThePlainText)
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

TEST_F(RichTextViewTest, SelTextAcrossLinesHoldsLineBreaksAsInText)
{
    view.setSelStart(6);
    view.setSelLength(10);
    EXPECT_EQ(view.SelText(), view.Text().substr(6, 10));
    EXPECT_EQ(view.SelText(), u"beta\ngamma");
}

TEST_F(RichTextViewTest, WritingSelStartPutsTheCaretThereWithNoSelection)
{
    view.setSelStart(3);
    view.setSelLength(4);
    view.setSelStart(8);
    EXPECT_EQ(view.SelStart(), 8);
    EXPECT_EQ(view.SelLength(), 0);
    EXPECT_EQ(view.SelText(), u"");
}

TEST_F(RichTextViewTest, PositionsAndLengthsPastTheEndStopAtTheEnd)
{
    const auto size = static_cast<std::int32_t>(view.Text().size());
    view.setSelStart(size - 2);
    view.setSelLength(100);
    EXPECT_EQ(view.SelLength(), 2);
    view.setSelStart(size + 50);
    EXPECT_EQ(view.SelStart(), size);
    view.setSelStart(-5);
    EXPECT_EQ(view.SelStart(), 0);
}

TEST_F(RichTextViewTest, ASelectionFarDownIsScrolledIntoView)
{
    QString many;
    for (int i = 0; i < 2000; ++i)
        many += QStringLiteral("line %1\n").arg(i);
    view.setPlainText(many);
    view.show();
    const std::u16string text = view.Text();
    const auto position = static_cast<std::int32_t>(text.find(u"line 1500\n"));
    view.setSelStart(position);
    view.setSelLength(9);
    const QRect caret = view.cursorRect();
    EXPECT_TRUE(view.viewport()->rect().contains(caret.center()));
    EXPECT_GT(view.verticalScrollBar()->value(), 1000);
}

TEST_F(RichTextViewTest, ShowsASelectionInFullColourWhenInactive)
{
    const QPalette pal = view.palette();
    EXPECT_EQ(pal.color(QPalette::Inactive, QPalette::Highlight),
              pal.color(QPalette::Active, QPalette::Highlight));
    EXPECT_EQ(pal.color(QPalette::Inactive, QPalette::HighlightedText),
              pal.color(QPalette::Active, QPalette::HighlightedText));
}

TEST_F(RichTextViewTest, TabStopsEvery720Twips)
{
    EXPECT_DOUBLE_EQ(view.tabStopDistance(), 48.0); // 720 twips at 96 dots per inch
}

TEST_F(RichTextViewTest, ReportsKeysWithTheirVirtualKeyCodeAndCancelsThemOnZero)
{
    std::vector<std::int16_t> seen;
    QObject::connect(&view, &RichTextView::KeyDown, &view,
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

TEST(RichTextViewDocument, LoadsADocumentShownFromItsStart)
{
    RichTextView view;
    view.setDocument(DocumentId::Help);
    EXPECT_EQ(view.Text().rfind(u"Tarnwick Velmora Tool v1.0 Help file", 0), 0u);
    EXPECT_EQ(view.SelStart(), 0);
    EXPECT_EQ(view.SelLength(), 0);
    EXPECT_TRUE(view.isReadOnly());
    EXPECT_FALSE(view.isTextEmpty());
    view.setPlainText(QString());
    EXPECT_TRUE(view.isTextEmpty());
}

} // namespace
} // namespace tvt
