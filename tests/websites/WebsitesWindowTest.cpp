/*
 * Shows the websites window on a test desktop and checks its layout, its links, and how mouse,
 * keyboard and assistive technology open them. The fixture shows the window and waits until it is
 * exposed; tests then find headings, boxes and links by object name and compare them with the
 * stored links and the layout, converted from twips to pixels. Opened addresses are collected in
 * the desktop's list instead of reaching a browser. The last test replaces that collector with the
 * real opener and catches the address at Qt's URL handler.
 */
#include "websites/WebsitesWindow.h"

#include "app/WindowInstances.h"
#include "core/WindowInstance.h"
#include "hyperlink/HyperLink.h"
#include "hyperlink/HyperLinkWidget.h"
#include "hyperlink/LinkFonts.h"
#include "hyperlink/WebLinkView.h"
#include "platform/qt/DesktopUrlOpener.h"
#include "platform/widgets/LayoutFont.h"
#include "platform/widgets/QtStrings.h"
#include "platform/widgets/ScreenTwips.h"
#include "support/TestDesktop.h"
#include "support/WindowTesting.h"
#include "websites/StoredLinks.h"
#include "websites/WebsitesLayout.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace tvt {
namespace {

// Counts exact matches only. Pixels blended at the edge of a letter are left out, so the count for
// a drawn text depends on the font, and the tests compare it with a low bound.
int pixelsOf(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour ? 1 : 0;
    return count;
}

// A QRgb is laid out as alpha, red, green, blue. This is the opaque form of the links' stored
// colour 0x00FF0000, which has blue in its high byte.
constexpr QRgb kBlue = 0xFF0000FF;
// The shade a link's text takes while the pointer is over it.
constexpr QRgb kLightBlue = 0xFF8080FF;

// Converts position and size each by itself, so the width is the converted width and not the
// distance between two converted edges. Expected rectangles have to be rounded this way to match
// exactly.
QRect twipsRect(const TwipsScale& twips, double left, double top, double width, double height)
{
    return {twips.toPixelsX(left), twips.toPixelsY(top), twips.toPixelsX(width),
            twips.toPixelsY(height)};
}

class WebsitesWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        windows.websites().show();
        window = windows.websites().widget();
        // A fatal failure in SetUp skips the test body, so tests can use window without checking
        // it. TearDown still runs.
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    void TearDown() override
    {
        // A test may end while a widget still holds the mouse. Letting go here keeps the grab from
        // reaching the next test.
        if (QWidget* grabber = QWidget::mouseGrabber())
            grabber->releaseMouse();
        windows.websites().unload();
        flushDeletes();
    }
    // Looks a link up by its stored name, which is its widget's object name. The result is null if
    // there is none.
    HyperLinkWidget* link(std::string_view name) const
    {
        return window->findChild<HyperLinkWidget*>(toQString(name));
    }

    TestDesktop desktop;
    WindowInstances windows{desktop.services()};
    // Set by SetUp and owned by the websites instance, so it must not be used once that is
    // unloaded.
    QWidget* window = nullptr;
};

TEST_F(WebsitesWindowTest, IsAFixedWindowWithItsCaptionAndNoMinimiseOrMaximise)
{
    const TwipsScale twips = screenTwips(window);
    EXPECT_EQ(window->objectName(), QStringLiteral("Form11"));
    EXPECT_EQ(window->windowTitle(),
              QStringLiteral(
                  "Websites Links(Information) - Tarnwick Velmora Tool V1.0 - Made By Zembrik"));
    EXPECT_EQ(window->size(), QSize(twips.toPixelsX(8640), twips.toPixelsY(5490)));
    // Equal limits are what keep the window from being resized.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(window->windowIcon().isNull());
}

TEST_F(WebsitesWindowTest, HeadingsAndBoxesStandWhereTheLayoutPutsThem)
{
    const TwipsScale twips = screenTwips(window);
    for (const Heading& heading : headings()) {
        auto* label = window->findChild<QLabel*>(toQString(heading.name));
        ASSERT_NE(label, nullptr) << heading.name;
        EXPECT_EQ(label->text(), toQString(heading.text));
        // Headings store no height of their own; 255 twips is used for each of them.
        const QRect planned = twipsRect(twips, heading.left, heading.top, heading.width, 255);
        EXPECT_EQ(label->y(), planned.y()) << heading.name;
        // A heading too wide for its box grows to both sides. An odd number of extra pixels cannot
        // be split evenly, hence the tolerance of one.
        EXPECT_LE(std::abs(label->geometry().center().x() - planned.center().x()), 1)
            << heading.name << " stays centred";
        EXPECT_GE(label->width(), label->sizeHint().width()) << heading.name << " is not cut off";
        // In the layout's face, in which all but one fit their stored boxes.
        EXPECT_EQ(QFontInfo(label->font()).family(), QFontInfo(layoutFont()).family());
        // A heading whose text fits has no reason to grow, so here the geometry must match exactly
        // and not just by its centre.
        if (label->sizeHint().width() <= planned.width()) {
            EXPECT_EQ(label->geometry(), planned) << heading.name << " keeps its stored box";
        }
    }
    for (const LinkBox& box : linkBoxes()) {
        auto* frame = window->findChild<QFrame*>(toQString(box.name));
        ASSERT_NE(frame, nullptr) << box.name;
        // Each box has the same size, including the one whose link is taller than it.
        EXPECT_EQ(frame->geometry(), twipsRect(twips, box.left, box.top, 2295, 375)) << box.name;
        EXPECT_EQ(frame->frameShadow(), QFrame::Sunken);
        const auto links = frame->findChildren<HyperLinkWidget*>();
        EXPECT_EQ(links.size(), box.link.empty() ? 0 : 1) << box.name;
        if (box.link.empty())
            continue;
        HyperLinkWidget* inside = links.front();
        EXPECT_EQ(inside->objectName(), toQString(box.link));
        // The link begins inside the frame's border, not at the frame's own corner.
        EXPECT_EQ(inside->mapTo(frame, QPoint(0, 0)), frame->contentsRect().topLeft()) << box.link;
    }
}

TEST_F(WebsitesWindowTest, ShowsTheSeventeenTextsInBlueUnderlinedAtTheirSizes)
{
    const TwipsScale twips = screenTwips(window);
    int shown = 0;
    for (const StoredLink& stored : storedLinks()) {
        HyperLinkWidget* widget = link(stored.name);
        ASSERT_NE(widget, nullptr) << stored.name;
        ++shown;
        // Compared with the stored text as it stands, spaces included.
        EXPECT_EQ(
            toQString(widget->control().UserText()),
            toQString(toText(stored.settings.read(u"usertext", std::u16string()), u"usertext")));
        EXPECT_EQ(widget->control().ForeColor(), 0x00FF0000u);
        EXPECT_TRUE(widget->control().Font().underline);
        // HyperLink14 is 615 twips high in a box of 375, so its lower part lies outside the box,
        // where Qt clips a child widget.
        const double height = stored.name == "HyperLink14" ? 615 : 375;
        EXPECT_EQ(widget->size(), QSize(twips.toPixelsX(2295), twips.toPixelsY(height)))
            << stored.name;
        EXPECT_GT(pixelsOf(widget->WebLink()->backingImage(), kBlue), 10) << stored.name;
        // Whole inside its box, in the face the layout was drawn for (wine's bitmap face of that
        // name would draw it a fifth wider, as the layout's 10-point size).
        const QFontMetricsF metrics(toQFont(widget->control().Font()), widget->WebLink());
        // The text is trimmed first, because trailing spaces such as those stored with some links
        // need no room.
        EXPECT_LE(metrics.horizontalAdvance(toQString(widget->control().UserText()).trimmed()),
                  widget->parentWidget()->width())
            << stored.name;
    }
    EXPECT_EQ(shown, 17);
}

TEST_F(WebsitesWindowTest, HoverTurnsALinkLightBlueAndAClickHandsItsAddressToTheDesktop)
{
    HyperLinkWidget* troika = link("HyperLink6");
    WebLinkView* surface = troika->WebLink();
    // The point lies on the link, and the lambda asks the control itself whether it has noticed
    // the pointer.
    EXPECT_TRUE(movePointer(surface, QPoint(10, 8), [&] { return troika->control().isHovered(); }));
    EXPECT_GT(pixelsOf(surface->backingImage(), kLightBlue), 20);
    EXPECT_TRUE(troika->control().Font().underline);
    // At 15 twips a pixel the link is 375 / 15 = 25 pixels high, so y = 60 is well below it. The
    // colour must then go back fully, with no light blue pixel left.
    EXPECT_TRUE(
        movePointer(surface, QPoint(10, 60), [&] { return !troika->control().isHovered(); }));
    EXPECT_EQ(pixelsOf(surface->backingImage(), kLightBlue), 0);
    EXPECT_GT(pixelsOf(surface->backingImage(), kBlue), 20);

    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(10, 8));
    // Compares the whole list, so a click that opened the address twice would fail too.
    EXPECT_EQ(desktop.urls.opened, (std::vector<std::u16string>{troika->control().URL()}));
    EXPECT_TRUE(windows.websites().isLoaded()) << "the window stays open";
}

// The 17 links in reading order: down the first column, then the second, then the third.
const QStringList kLinksInReadingOrder = {
    QStringLiteral("HyperLink6"),  QStringLiteral("HyperLink1"),  QStringLiteral("HyperLink7"),
    QStringLiteral("HyperLink8"),  QStringLiteral("HyperLink13"), QStringLiteral("HyperLink15"),
    QStringLiteral("HyperLink16"), QStringLiteral("HyperLink2"),  QStringLiteral("HyperLink3"),
    QStringLiteral("HyperLink4"),  QStringLiteral("HyperLink5"),  QStringLiteral("HyperLink14"),
    QStringLiteral("HyperLink17"), QStringLiteral("HyperLink9"),  QStringLiteral("HyperLink10"),
    QStringLiteral("HyperLink11"), QStringLiteral("HyperLink12"),
};

TEST_F(WebsitesWindowTest, EachLinkIsANamedPressableLinkForAssistiveTechnology)
{
    // A link and the heading it stands under. The heading is spoken as part of the link's
    // description, which tells apart two links with the same text.
    struct Expected {
        const char* link;
        const char* group;
    };
    for (const Expected& e :
         {Expected{"HyperLink2", "Forums/Help"}, Expected{"HyperLink5", "Latest Patch"},
          Expected{"HyperLink12", "Useful Tools"}}) {
        HyperLinkWidget* widget = link(e.link);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::Link);
        EXPECT_EQ(accessible->text(QAccessible::Name), toQString(widget->control().UserText()));
        const QString address = toQString(widget->control().URL());
        // The description is the heading, a comma and the address, for example "Latest Patch, "
        // followed by the address of HyperLink5.
        EXPECT_EQ(accessible->text(QAccessible::Description),
                  QString::fromLatin1(e.group) + QStringLiteral(", ") + address);
        ASSERT_NE(accessible->hyperlinkInterface(), nullptr);
        EXPECT_EQ(accessible->hyperlinkInterface()->anchorTarget(), address);
        QAccessibleActionInterface* actions = accessible->actionInterface();
        ASSERT_NE(actions, nullptr);
        EXPECT_TRUE(actions->localizedActionDescription(QAccessibleActionInterface::pressAction())
                        .contains(address));
        // Pressing through the accessibility interface must take the same way to the desktop as a
        // click.
        actions->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(desktop.urls.opened.back(), widget->control().URL());
    }
    // Relies on the order of the cases above: HyperLink2 and HyperLink5, which share an address,
    // are pressed first.
    EXPECT_EQ(desktop.urls.opened[0], desktop.urls.opened[1]) << "Planet Dovivuv twice";
}

// To a screen reader the window is a window (a frame); its boxes group their links and are not
// windows of their own.
TEST_F(WebsitesWindowTest, IsTheOnlyWindowInItsAccessibleTree)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(window);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Window);
    EXPECT_EQ(accessible->text(QAccessible::Name), window->windowTitle());
    int boxes = 0;
    for (int i = 0; i < accessible->childCount(); ++i) {
        QAccessibleInterface* child = accessible->child(i);
        // Border is the role Qt gives a plain QFrame, so this fails if the boxes lose the role of
        // a group.
        EXPECT_NE(child->role(), QAccessible::Border)
            << child->object()->objectName().toStdString();
        EXPECT_NE(child->role(), QAccessible::Window);
        boxes += child->role() == QAccessible::Grouping ? 1 : 0;
    }
    // Seventeen boxes with a link and three empty ones.
    EXPECT_EQ(boxes, 20);
}

TEST_F(WebsitesWindowTest, TabAndShiftTabGoThroughTheSeventeenLinksInReadingOrder)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QStringList forwards;
    // One step more than there are links, 18 presses for 17, so that the last one shows the way
    // round to the start.
    for (int i = 0; i <= kLinksInReadingOrder.size(); ++i) {
        // Before the first Tab there may be no focus widget at all; the key then goes to the
        // window.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window,
                        Qt::Key_Tab);
        forwards << QApplication::focusWidget()->objectName();
    }
    // The first Tab goes to the first link (none has the focus as the window opens), and the
    // one after the last goes round to the first again.
    QStringList expected = kLinksInReadingOrder;
    expected << kLinksInReadingOrder.first();
    EXPECT_EQ(forwards, expected);

    QStringList backwards;
    // Starts on the first link, where the loop above ended. Seventeen steps back lead to the last
    // link and then up to the first again.
    for (int i = 0; i < kLinksInReadingOrder.size(); ++i) {
        // Qt delivers Shift+Tab as Key_Backtab with the Shift modifier, so both are sent.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        backwards << QApplication::focusWidget()->objectName();
    }
    // From the first link round to the last and up to the first again.
    QStringList expectedBack;
    // The index has to be signed: the loop ends when it falls below 0.
    for (qsizetype i = kLinksInReadingOrder.size() - 1; i >= 0; --i)
        expectedBack << kLinksInReadingOrder[i];
    EXPECT_EQ(backwards, expectedBack);
}

// Enter and Space open a link only once Tab has given it the focus. The window opens with none
// focused, a click opens its link without focusing it, and coming back to the window (from the
// browser the click started) focuses none either.
TEST_F(WebsitesWindowTest, NoLinkTakesTheKeyboardUntilTabGivesItTheFocus)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // Return and the keypad's Enter are different keys in Qt, so both are pressed besides Space.
    const auto pressKeys = [] {
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
            QTest::keyClick(QApplication::focusWidget(), key);
    };
    // Null when the focus is on something other than a link, and also when nothing has it.
    const auto focusedLink = [] {
        return qobject_cast<HyperLinkWidget*>(QApplication::focusWidget());
    };
    EXPECT_EQ(focusedLink(), nullptr);
    pressKeys();
    EXPECT_TRUE(desktop.urls.opened.empty()) << "keys before any Tab open nothing";

    HyperLinkWidget* world = link("HyperLink1");
    // Taken before the click, so the picture afterwards can be compared pixel by pixel for any
    // trace of a focus rectangle.
    const QImage resting = world->WebLink()->grab().toImage();
    QTest::mouseClick(world->WebLink(), Qt::LeftButton, {}, QPoint(10, 8));
    ASSERT_EQ(desktop.urls.opened.size(), 1u);
    EXPECT_EQ(focusedLink(), nullptr) << "a click focuses no link";
    EXPECT_EQ(world->WebLink()->grab().toImage(), resting) << "nor draws a focus rectangle";
    // A second window takes the activation away, as a browser would, so that coming back can be
    // tested.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(focusedLink(), nullptr) << "back in the window";
    pressKeys();
    // Still one address: the three keys pressed after the return found no focused link to open.
    EXPECT_EQ(desktop.urls.opened.size(), 1u) << "the clicked link opens only once";

    HyperLinkWidget* first = link(kLinksInReadingOrder.first().toStdString());
    // Taken just before Tab, so the focus is what differs between this picture and the next.
    const QImage unfocused = first->WebLink()->grab().toImage();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(focusedLink(), first);
    EXPECT_NE(first->WebLink()->grab().toImage(), unfocused) << "Tab draws the focus rectangle";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // One address from the click and one from Return.
    ASSERT_EQ(desktop.urls.opened.size(), 2u);
    EXPECT_EQ(desktop.urls.opened.back(), focusedLink()->control().URL());
}

TEST_F(WebsitesWindowTest, TheLinkTabReachesShowsAFocusRectangleRoundItsText)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    HyperLinkWidget* troika = link("HyperLink6");
    HyperLinkWidget* world = link("HyperLink1");
    // HyperLink1 is second in reading order, so it can be drawn at rest, reached with two Tabs and
    // left with a third.
    const QImage resting = world->WebLink()->grab().toImage();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), troika);
    QTest::keyClick(troika, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), world);
    const QImage focused = world->WebLink()->grab().toImage();
    // The rectangle shows in a grab of the view, which includes what is painted over the backing
    // image.
    EXPECT_NE(focused, resting);
    // Only round the text: the text itself and the backing image are as they were.
    EXPECT_EQ(pixelsOf(world->WebLink()->backingImage(), kBlue), pixelsOf(resting, kBlue));
    QTest::keyClick(world, Qt::Key_Tab);
    // Once the focus has moved on, the view must look exactly as it did at first, with nothing of
    // the rectangle left.
    EXPECT_EQ(world->WebLink()->grab().toImage(), resting);
}

TEST_F(WebsitesWindowTest, TheEmptySkinBoxesHoldNothing)
{
    for (const char* name : {"Picture7", "Picture8", "Picture9"}) {
        auto* frame = window->findChild<QFrame*>(QString::fromLatin1(name));
        ASSERT_NE(frame, nullptr);
        // findChildren() searches at any depth, so a link nested further down would be found as
        // well.
        EXPECT_TRUE(frame->findChildren<HyperLinkWidget*>().isEmpty());
        EXPECT_TRUE(frame->findChildren<QLabel*>().isEmpty());
    }
}

// Stands in for the desktop's own handler of https addresses.
class AddressCatcher final : public QObject {
    Q_OBJECT

public:
    // Addresses in the order they arrived, repeats included, so a double opening can be seen.
    QList<QUrl> caught;

public Q_SLOTS:
    // QDesktopServices calls this by the name given to setUrlHandler, so it has to stay a slot.
    // Renaming it means changing that string too.
    void open(const QUrl& url) { caught << url; }
};

// A click, and Enter or Space on the link that has the focus, each hand its address to the
// desktop's handler once.
TEST(WebsitesDesktopTest, AClickOrEnterOrSpaceReachesTheDesktopsHandlerOfWebAddresses)
{
    AddressCatcher catcher;
    // The registration holds for the whole process and points at the catcher, so it is undone
    // below before the catcher leaves scope.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    DesktopUrlOpener opener;
    TestDesktop desktop;
    // Takes the test desktop's services but puts the real opener in the last place, so that
    // addresses go on to QDesktopServices and not to the desktop's list.
    DesktopServices services = desktop.services();
    WindowInstances windows{DesktopServices{services.messages, services.registry, services.files,
                                            services.processes, opener}};
    windows.websites().show();
    QWidget* window = windows.websites().widget();
    auto* nvidia = window->findChild<HyperLinkWidget*>(QStringLiteral("HyperLink15"));
    ASSERT_NE(nvidia, nullptr);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const QUrl address(toQString(nvidia->control().URL()));

    QTest::mouseClick(nvidia->WebLink(), Qt::LeftButton, {}, QPoint(10, 8));
    EXPECT_EQ(catcher.caught, QList<QUrl>{address}) << "click";
    // A click gives a link no focus, so the focus is set here before any key is tried.
    nvidia->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), nvidia);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        // Emptied before each key, so that a list of exactly one address means that this key
        // opened it once.
        catcher.caught.clear();
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(catcher.caught, QList<QUrl>{address}) << QTest::toString(key);
    }
    catcher.caught.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
    EXPECT_TRUE(catcher.caught.isEmpty()) << "other keys open nothing";
    // Leaves no handler behind for whatever runs later in the same process.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    // Does by hand what the fixture's TearDown does for the other tests, while opener and desktop
    // still exist.
    windows.websites().unload();
    flushDeletes();
}

} // namespace
} // namespace tvt

#include "WebsitesWindowTest.moc"
