/*
 * Runs the link as a real widget in a shown window, where the tests above the widget level can't
 * reach: painted pixels, mouse capture, clicks, focus and accessibility. The fixture loads the
 * properties, sizes the control in twips, shows the host and finds the child that paints. Tests
 * then act on the control or send events to that child, and judge the result from its image, the
 * signals raised and the addresses opened. The mouse grab belongs to the whole application, so it
 * has to be given up between tests.
 */
#include "hyperlink/HyperLinkWidget.h"

#include "hyperlink/HyperLink.h"
#include "hyperlink/LinkColours.h"
#include "hyperlink/PropertyBag.h"
#include "hyperlink/WebLinkView.h"
#include "platform/ColourContrast.h"
#include "platform/widgets/ScreenTwips.h"
#include "support/DarkPalette.h"
#include "support/FakeUrlOpener.h"
#include "support/FocusContrast.h"
#include "support/WindowTesting.h"

#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace tvt {
namespace {

// QColor takes red first, so these are the control's 0x00FF0000 and 0x00FF8080 with the byte order
// turned round.
const QColor kBlue(0, 0, 255);
const QColor kLightBlue(128, 128, 255);

// Counts exact matches only, so the blended pixels at smoothed letter edges are left out.
// QColor::rgb() reports full opacity, so alpha plays no part.
int pixelsOf(const QImage& image, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y).rgb() == colour.rgb() ? 1 : 0;
    return count;
}

// The longest run of one colour along a row of the image.
int longestRun(const QImage& image, const QColor& colour)
{
    int longest = 0;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            // Any other colour, and each new row, starts the count at 0 again. Letters are broken
            // into short strokes this way, while an underline gives one long run.
            run = image.pixelColor(x, y).rgb() == colour.rgb() ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

class HyperLinkWidgetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Twips depend on the screen: at 96 dpi 15 make a pixel, so the link is 153 by 25 pixels.
        // The host is larger, which leaves room below the link for a pointer that has left it.
        const TwipsScale twips = screenTwips(&host);
        host.resize(twips.toPixelsX(4000), twips.toPixelsY(1500));
        link = new HyperLinkWidget(urls, &host);
        link->setObjectName(QStringLiteral("HyperLink1"));
        // A load would fall back on the button text colour and the ambient font, so blue and the
        // underlined creation font are given here explicitly.
        link->control().ReadProperties(PropertyBag{
            {u"forecolor", colourProperty(0x00FF0000)},
            {u"font", HyperLink::creationFont()},
            {u"url", std::u16string(u"https://example.org/links")},
            {u"usertext", std::u16string(u"Example Links")},
        });
        link->Move(0, 0, 2295, 375);
        host.show();
        // A fatal failure during SetUp keeps the test body from running, so the tests can use
        // webLink without checking it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        webLink = host.findChild<WebLinkView*>(QStringLiteral("WebLink"));
        ASSERT_NE(webLink, nullptr);
    }
    void TearDown() override
    {
        // A test that ends while hovered, or after a click, leaves the surface holding the grab,
        // and the mouse events of the next test would go to it.
        if (QWidget* grabber = QWidget::mouseGrabber())
            grabber->releaseMouse();
    }

    // Declared before the host and therefore destroyed after it: the host deletes the link, its
    // child, while the opener that the link uses still exists.
    FakeUrlOpener urls;
    QWidget host;
    HyperLinkWidget* link = nullptr;
    WebLinkView* webLink = nullptr;
};

TEST_F(HyperLinkWidgetTest, DrawsItsTextInBlueUnderlinedFromTheTopLeftCorner)
{
    EXPECT_EQ(webLink->geometry(), link->rect()) << "the surface fills the control";
    const QImage image = webLink->backingImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(pixelsOf(image, kBlue), 20);
    EXPECT_EQ(pixelsOf(image, kLightBlue), 0);
    // The bottom right corner lies clear of the text and shows the back colour.
    EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() - 1).rgb(),
              host.palette().color(QPalette::Button).rgb());
    // Starts at the width, so an image without any blue fails the check below instead of passing
    // it.
    int leftmost = image.width();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).rgb() == kBlue.rgb())
                leftmost = std::min(leftmost, x);
    EXPECT_LE(leftmost, 2) << "no margin on the left";
    // The underline is one unbroken stroke under the whole text.
    EXPECT_GT(longestRun(image, kBlue), 40);

    // Without the underline only the letters remain, and none of their strokes is 20 pixels long.
    link->control().setVisualStyle(1);
    EXPECT_LT(longestRun(webLink->backingImage(), kBlue), 20) << "no underline for style 1";
}

TEST_F(HyperLinkWidgetTest, PointerOverTheLinkTurnsItLightBlueAndLeavingTurnsItBack)
{
    // The surface takes the mouse grab on entry; without it the move below the link would go to
    // the host and the hover would never end.
    EXPECT_TRUE(movePointer(webLink, QPoint(20, 10), [&] { return link->control().isHovered(); }));
    EXPECT_EQ(QWidget::mouseGrabber(), webLink);
    EXPECT_GT(pixelsOf(webLink->backingImage(), kLightBlue), 20);
    EXPECT_EQ(pixelsOf(webLink->backingImage(), kBlue), 0);
    EXPECT_GT(longestRun(webLink->backingImage(), kLightBlue), 40) << "still underlined";

    // Below the link, inside the window: the capture brings the move to the link.
    EXPECT_TRUE(movePointer(webLink, QPoint(20, webLink->height() + 10),
                            [&] { return !link->control().isHovered(); }));
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_GT(pixelsOf(webLink->backingImage(), kBlue), 20);
    EXPECT_EQ(pixelsOf(webLink->backingImage(), kLightBlue), 0);
}

TEST_F(HyperLinkWidgetTest, ALeftClickOpensTheAddressOnceAndRaisesClick)
{
    QSignalSpy clicks(link, &HyperLinkWidget::Click);
    std::vector<std::int16_t> downs;
    int ups = 0;
    QObject::connect(
        link, &HyperLinkWidget::MouseDown, link,
        [&](std::int16_t& button, std::int16_t&, float&, float&) { downs.push_back(button); });
    QObject::connect(link, &HyperLinkWidget::MouseUp, link,
                     [&](std::int16_t&, std::int16_t&, float&, float&) { ++ups; });
    // Hover first, so that the check after the click shows the look being put back and not merely
    // left alone.
    movePointer(webLink, QPoint(20, 10), [&] { return link->control().isHovered(); });
    QTest::mouseClick(webLink, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(urls.opened, (std::vector<std::u16string>{u"https://example.org/links"}));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(downs, (std::vector<std::int16_t>{1}));
    EXPECT_EQ(ups, 1);
    EXPECT_FALSE(link->control().isHovered()) << "a click shows the resting look";
    EXPECT_GT(pixelsOf(webLink->backingImage(), kBlue), 20);

    // The right button reports itself as 2 through MouseDown but raises no Click and opens
    // nothing.
    QTest::mouseClick(webLink, Qt::RightButton, {}, QPoint(20, 10));
    EXPECT_EQ(urls.opened.size(), 1u) << "only the left button clicks";
    EXPECT_EQ(downs, (std::vector<std::int16_t>{1, 2}));

    link->control().setEnabled(false);
    QTest::mouseClick(webLink, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(urls.opened.size(), 1u) << "a disabled link takes no input";
}

// A double click is one click: one address to the desktop, one Click, and a MouseDown and a
// MouseUp for each of its two presses.
TEST_F(HyperLinkWidgetTest, ADoubleClickOpensTheAddressOnce)
{
    QSignalSpy clicks(link, &HyperLinkWidget::Click);
    int downs = 0;
    int ups = 0;
    QObject::connect(link, &HyperLinkWidget::MouseDown, link,
                     [&](std::int16_t&, std::int16_t&, float&, float&) { ++downs; });
    QObject::connect(link, &HyperLinkWidget::MouseUp, link,
                     [&](std::int16_t&, std::int16_t&, float&, float&) { ++ups; });
    // As the window system delivers it: a press and a release, then a press, its double-click
    // notice and a release.
    const QPoint at(20, 10);
    QTest::mousePress(webLink, Qt::LeftButton, {}, at);
    QTest::mouseRelease(webLink, Qt::LeftButton, {}, at);
    QTest::mousePress(webLink, Qt::LeftButton, {}, at);
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, at, webLink->mapToGlobal(at),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(webLink, &doubleClick);
    QTest::mouseRelease(webLink, Qt::LeftButton, {}, at);
    // The second press and release and the notice between them add no address and no Click. The
    // notice adds no MouseDown of its own either, which keeps the count at 2.
    EXPECT_EQ(urls.opened, (std::vector<std::u16string>{u"https://example.org/links"}));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(ups, 2);

    // The half second before this press keeps it from being taken as part of the double click.
    QTest::mouseClick(webLink, Qt::LeftButton, {}, QPoint(20, 10), 500);
    EXPECT_EQ(urls.opened.size(), 2u) << "a later click clicks again";
}

TEST_F(HyperLinkWidgetTest, ThePointerIsAHandWithItsHotSpotAtTheFingertip)
{
    const QCursor cursor = webLink->cursor();
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
    // The hot spot is the pixel that counts as the pointer's position, so it has to lie on the
    // drawn finger. Were it off the hand, clicks would land beside the place pointed at.
    EXPECT_EQ(cursor.hotSpot(), QPoint(12, 2));
    EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32));
    const QImage image = cursor.pixmap().toImage();
    EXPECT_GT(image.pixelColor(12, 2).alpha(), 0) << "the hot spot is on the hand";
    EXPECT_EQ(image.pixelColor(12, 0).alpha(), 0) << "nothing above the fingertip";
}

TEST_F(HyperLinkWidgetTest, AssistiveTechnologySeesANamedLinkAndCanPressIt)
{
    // Qt keeps and owns the interface, so the test doesn't delete it. It belongs to the control,
    // not to the child that paints.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(link);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Link);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Example Links"));
    EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("https://example.org/links"));
    QAccessibleActionInterface* actions = accessible->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The press action opens the address just as a click does, with no mouse event involved.
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(urls.opened.size(), 1u);

    // The interface obtained earlier gives the new name, so the name is read from the control on
    // each request and not stored.
    link->control().setUserText(u"Renamed");
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Renamed"));
}

// Qt's AT-SPI bridge has no hyperlink interface: a screen reader on Linux hears the address in
// the description, after what the window says of the link.
TEST_F(HyperLinkWidgetTest, TheDescriptionTellsTheAddress)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(link);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Description),
              QStringLiteral("https://example.org/links"));
    // The address is appended after a comma to the host's description; with no description set, it
    // stands alone. It also follows a later change of the address.
    link->setAccessibleDescription(QStringLiteral("Useful Tools"));
    EXPECT_EQ(accessible->text(QAccessible::Description),
              QStringLiteral("Useful Tools, https://example.org/links"));
    link->control().setURL(u"https://example.org/other");
    EXPECT_EQ(accessible->text(QAccessible::Description),
              QStringLiteral("Useful Tools, https://example.org/other"));
    ASSERT_NE(accessible->hyperlinkInterface(), nullptr);
    EXPECT_EQ(accessible->hyperlinkInterface()->anchorTarget(),
              QStringLiteral("https://example.org/other"));
}

// With the focus a frame goes round the text, standing out from the link's back colour in a
// light palette and in a dark one.
TEST_F(HyperLinkWidgetTest, TheFocusFrameStandsOutFromTheBackColour)
{
    // A widget gets the keyboard focus only in an active window, so the test waits for that first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    for (const bool dark : {false, true}) {
        // Lives for one pass of the loop, so the dark palette applies to the second pass only.
        std::optional<ApplicationPalette> palette;
        if (dark)
            palette.emplace(darkerPalette());
        // Both pictures are taken under the same palette, one without and one with the focus, so
        // what differs between them is the frame.
        link->clearFocus();
        const QImage unfocused = webLink->grab().toImage();
        link->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(link->hasFocus());
        // A frame round 70 by 13 pixels has some 166 pixels; the check asks for 140 to allow for
        // other fonts.
        const FocusIndicator indicator = focusIndicator(unfocused, webLink->grab().toImage());
        // Round "Example Links": some 70 pixels wide and 13 high at the least.
        EXPECT_GE(indicator.pixels, 2 * (60 + 10)) << "dark " << dark;
        EXPECT_GE(indicator.lowestContrast, kIndicatorContrast) << "dark " << dark;
    }
}

// The layout's blue reads on a light button face and stays; on a dark palette's it would not,
// and the text takes a colour of the palette that does.
TEST_F(HyperLinkWidgetTest, UnderADarkPaletteTheTextTakesAColourThatReads)
{
    ApplicationPalette palette(darkerPalette());
    const QImage image = webLink->backingImage();
    EXPECT_EQ(pixelsOf(image, kBlue), 0);
    const QColor back = host.palette().color(QPalette::Button);
    const QColor text = host.palette().color(QPalette::WindowText);
    // A condition on the test palette itself: its text colour has to be readable on its button
    // colour, or the checks below would say nothing about the link.
    ASSERT_GE(
        contrastRatio(
            Rgb{std::uint8_t(text.red()), std::uint8_t(text.green()), std::uint8_t(text.blue())},
            Rgb{std::uint8_t(back.red()), std::uint8_t(back.green()), std::uint8_t(back.blue())}),
        kTextContrast);
    EXPECT_GT(pixelsOf(image, text), 20);
    EXPECT_GT(longestRun(image, text), 40) << "still underlined";
}

TEST_F(HyperLinkWidgetTest, WordWrappedTextLeavesNoGapForAnEmptyLine)
{
    link->control().setTextFormat(1);
    link->control().setUserText(u"Ag\r\nAg");
    const QImage twoLines = webLink->backingImage();
    link->control().setUserText(u"Ag\r\n\r\nAg");
    // The images are compared pixel by pixel, so even one row of extra space for the empty line
    // would show.
    EXPECT_EQ(webLink->backingImage(), twoLines);
    link->control().setTextFormat(0);
    EXPECT_NE(webLink->backingImage(), twoLines);
}

TEST_F(HyperLinkWidgetTest, SettersNotifyTheHostByName)
{
    // The spy is attached after the load in SetUp, so the notification raised by that load isn't
    // counted.
    QSignalSpy changes(link, &HyperLinkWidget::PropertyChanged);
    link->control().setURL(u"https://example.org/");
    link->control().setHoverHighlight(2);
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(changes.at(0).at(0).toString(), QStringLiteral("URL"));
    EXPECT_EQ(changes.at(1).at(0).toString(), QStringLiteral("HoverHighlight"));
}

TEST_F(HyperLinkWidgetTest, AboutShowsAnInformationBoxWithOneOkButton)
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    // About() doesn't return until its box is closed. The timer is set beforehand and fires in the
    // box's own event loop, where it copies what it needs and accepts the box; without that the
    // test would hang.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = int(box->buttons().size());
        box->accept();
    });
    link->control().About();
    EXPECT_EQ(title, QStringLiteral("About HyperLink Control"));
    EXPECT_EQ(text, QStringLiteral("HyperLink Active-X Control"));
    EXPECT_EQ(icon, QMessageBox::Information);
    EXPECT_EQ(buttons, 1);
}

TEST(LinkColoursTest, SystemColoursComeFromThePaletteAndOthersAreRgb)
{
    QPalette palette;
    palette.setColor(QPalette::Button, QColor(1, 2, 3));
    palette.setColor(QPalette::ButtonText, QColor(4, 5, 6));
    EXPECT_EQ(resolveColour(kButtonFace, palette), QColor(1, 2, 3));
    EXPECT_EQ(resolveColour(kButtonText, palette), QColor(4, 5, 6));
    // Plain values are read from the high byte down as blue, green and red: 0x00FF8080 gives blue
    // 255 and the other two 128.
    EXPECT_EQ(resolveColour(0x00FF0000, palette), QColor(0, 0, 255));
    EXPECT_EQ(resolveColour(0x00FF8080, palette), QColor(128, 128, 255));
    EXPECT_EQ(resolveColour(0x000000FF, palette), QColor(255, 0, 0));

    // Whatever group the palette is in (a disabled control's), the desktop's active colours.
    palette.setColor(QPalette::Disabled, QPalette::Button, QColor(7, 8, 9));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(10, 11, 12));
    // A lookup by role alone uses the current group, so it would now return (7, 8, 9). The active
    // group has to be named explicitly to get (1, 2, 3).
    palette.setCurrentColorGroup(QPalette::Disabled);
    EXPECT_EQ(resolveColour(kButtonFace, palette), QColor(1, 2, 3));
    EXPECT_EQ(resolveColour(kButtonText, palette), QColor(4, 5, 6));
}

// Disabling a link changes what it does, not how it looks.
TEST_F(HyperLinkWidgetTest, ADisabledLinkKeepsItsSystemColours)
{
    // The fixture's blue is a plain value, so system colours are set here: only those are looked
    // up in the palette, which differs for a disabled widget.
    link->control().setBackColor(kButtonFace);
    link->control().setForeColor(kButtonText);
    const QImage enabled = webLink->backingImage();
    link->control().setEnabled(false);
    // Disabling alone doesn't draw the text again, so without this the comparison would look at
    // the earlier image. Setting the same text still draws.
    link->control().setUserText(link->control().UserText()); // drawn again
    EXPECT_EQ(webLink->backingImage(), enabled);
}

} // namespace
} // namespace tvt
