#include "viewers/HelpWindow.h"

#include "app/WindowInstances.h"
#include "core/WindowInstance.h"
#include "support/TestDesktop.h"
#include "support/WindowTesting.h"
#include "viewers/DocumentView.h"

#include <QAccessible>

#include <gtest/gtest.h>

#include <algorithm>

namespace tvt {
namespace {

TEST(HelpWindow, IsAFixedWindowWithItsTextAreaReachingPastTheEdges)
{
    HelpWindow help;
    help.show();
    EXPECT_EQ(help.objectName(), QStringLiteral("Form10"));
    EXPECT_EQ(help.windowTitle(), QStringLiteral("Help - Velmora Tool V1.0 - Made By Zembrik"));
    EXPECT_EQ(help.size(), QSize(588, 294));
    EXPECT_EQ(help.minimumSize(), help.maximumSize());
    EXPECT_FALSE(help.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(help.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(help.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(help.RichTextBox1()->geometry(), QRect(0, 0, 593, 305));
    EXPECT_EQ(help.focusWidget(), help.RichTextBox1());

    help.resize(900, 700);
    EXPECT_EQ(help.size(), QSize(588, 294));
    EXPECT_EQ(help.RichTextBox1()->geometry(), QRect(0, 0, 593, 305));
}

TEST(HelpWindow, IsAWindowToAssistiveTechnologyWithANamedDocument)
{
    HelpWindow help;
    help.show();
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&help);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), help.windowTitle());
    EXPECT_FALSE(help.windowIcon().isNull());
    ASSERT_EQ(window->childCount(), 1);
    EXPECT_EQ(window->child(0)->object(), help.RichTextBox1());
    EXPECT_EQ(window->child(0)->text(QAccessible::Name), QStringLiteral("Help document"));
}

TEST(HelpWindow, ShowsTheFiftyOneLinesOfTheHelpDocument)
{
    HelpWindow help;
    const std::u16string text = help.RichTextBox1()->Text();
    EXPECT_EQ(std::count(text.begin(), text.end(), u'\n'), 51);
    EXPECT_EQ(text.rfind(u"Tarnwick Velmora Tool v1.0 Help file - Made by Zembrik Jan 2005\n", 0),
              0u);
    EXPECT_TRUE(text.ends_with(u"Zembrik \n\n\"\"\n\n"));
}

TEST(HelpWindow, OneWindowHoweverOftenItIsOpened)
{
    TestDesktop desktop;
    WindowInstances windows(desktop.services());
    windows.help().show();
    QWidget* first = windows.help().widget();
    windows.help().show();
    EXPECT_EQ(windows.help().widget(), first);
    EXPECT_EQ(windows.help().loadCount(), 1);
    windows.help().unload();
    flushDeletes();
    windows.help().show();
    EXPECT_EQ(windows.help().loadCount(), 2);
    EXPECT_TRUE(windows.help().widget()->isVisible());
}

} // namespace
} // namespace tvt
