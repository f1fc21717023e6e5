#include "find/FindButton.h"

#include "app/WindowInstances.h"
#include "core/WindowInstance.h"
#include "find/FindDialog.h"
#include "find/FindDialogInstance.h"
#include "platform/ColourContrast.h"
#include "support/DarkPalette.h"
#include "support/FocusContrast.h"
#include "support/TestDesktop.h"
#include "support/WindowTesting.h"
#include "viewers/ViewerWindow.h"

#include <QApplication>
#include <QFont>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace tvt {
namespace {

// What the focus adds to a button: it is given the focus from next, which had it.
FocusIndicator focusOn(QPushButton* button, QWidget* next)
{
    next->setFocus(Qt::TabFocusReason);
    const QImage unfocused = button->grab().toImage();
    button->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(button->hasFocus());
    return focusIndicator(unfocused, button->grab().toImage());
}

// A default button looks focused in some styles whether it has the focus or not: with the focus
// a frame runs round inside its edge, standing out from its face under a light palette and a
// dark one. (A platform's style may change more of the button with the focus, less strongly.)
TEST(FindButtonTest, TheFocusDrawsAFrameThatStandsOutFromTheFace)
{
    QWidget host;
    auto* field = new QLineEdit(&host);
    auto* button = new FindButton(QStringLiteral("Find"), &host);
    button->setDefault(true);
    button->setGeometry(0, 40, 57, 25);
    host.resize(120, 80);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    for (const bool dark : {false, true}) {
        std::optional<ApplicationPalette> palette;
        if (dark)
            palette.emplace(darkerPalette());
        const FocusIndicator indicator = focusOn(button, field);
        // All round, three pixels inside the edge.
        EXPECT_GE(indicator.standingOut, 2 * (57 - 7 + 25 - 7)) << "dark " << dark;
    }
}

// A style that draws a button's face in a theme's own light grey, whatever the palette says, as
// a platform's theme may.
class ThemedFaceStyle final : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element == CE_PushButton) {
            painter->fillRect(option->rect, QColor(0xE1, 0xE1, 0xE1));
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

// The frame stands out from the face as it is drawn, not as the palette says it is.
TEST(FindButtonTest, TheFrameStandsOutFromAFaceDrawnInOtherColoursThanThePalettes)
{
    ApplicationPalette dark(darkerPalette());
    ThemedFaceStyle style;
    QWidget host;
    auto* field = new QLineEdit(&host);
    auto* button = new FindButton(QStringLiteral("Find"), &host);
    button->setStyle(&style);
    button->setGeometry(0, 40, 57, 25);
    host.resize(120, 80);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    const FocusIndicator indicator = focusOn(button, field);
    EXPECT_GE(indicator.standingOut, 2 * (57 - 7 + 25 - 7));
    EXPECT_GE(indicator.lowestContrast, kIndicatorContrast);
}

// The columns in which the caption's dark pixels lie, inside the focus frame.
std::pair<int, int> captionColumns(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    int left = image.width();
    int right = -1;
    for (int y = 5; y < image.height() - 5; ++y)
        for (int x = 5; x < image.width() - 5; ++x)
            if (qGray(image.pixel(x, y)) < 96) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

// With the focus the caption stays in the button's own font, whatever the application's is.
TEST(FindButtonTest, TheFocusKeepsTheCaptionInTheButtonsFont)
{
    const QFont applicationFont = QApplication::font();
    QFont large = applicationFont;
    large.setPointSize(24);
    QApplication::setFont(large);
    QWidget host;
    auto* field = new QLineEdit(&host);
    auto* button = new FindButton(QStringLiteral("Find"), &host);
    QFont own = applicationFont;
    own.setPointSize(8);
    button->setFont(own);
    button->setGeometry(0, 40, 120, 40);
    host.resize(160, 100);
    host.show();
    if (QTest::qWaitForWindowActive(&host)) {
        field->setFocus(Qt::TabFocusReason);
        const auto unfocused = captionColumns(button->grab().toImage());
        button->setFocus(Qt::TabFocusReason);
        const auto focused = captionColumns(button->grab().toImage());
        EXPECT_GE(unfocused.second, unfocused.first);
        EXPECT_NEAR(focused.first, unfocused.first, 1);
        EXPECT_NEAR(focused.second, unfocused.second, 1);
    } else {
        ADD_FAILURE() << "the window did not become active";
    }
    QApplication::setFont(applicationFont);
}

// The find dialog's Find button is one.
TEST(FindButtonTest, TheFindDialogsFindButtonShowsItsFocus)
{
    TestDesktop desktop;
    WindowInstances windows{desktop.services()};
    windows.viewer(ViewerId::CvarList).show();
    auto* viewer = static_cast<ViewerWindow*>(windows.viewer(ViewerId::CvarList).widget());
    QTest::mouseClick(viewer->Command1(), Qt::LeftButton);
    FindDialog* dialog = windows.findDialog(FindDialogId::Shared).dialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    auto* find = dialog->findChild<QPushButton*>(QStringLiteral("Command1"));
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("Text1"));
    ASSERT_NE(find, nullptr);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(find->isDefault());
    const FocusIndicator indicator = focusOn(find, field);
    EXPECT_GE(indicator.standingOut, find->width() + find->height());
    windows.viewer(ViewerId::CvarList).unload();
    flushDeletes();
}

} // namespace
} // namespace tvt
