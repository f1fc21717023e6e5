// Entry of every widget test program: a QApplication, then GoogleTest. The tests run on Qt's
// offscreen platform, except on Windows: there the offscreen platform has no font database
// (every glyph is a box as wide as it is high), so text would be measured in a face that no user
// sees. On Windows they run on the windows platform, in the desktop that scripts/suites/wine
// gives them.
#include "platform/widgets/LayoutFont.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
#ifndef _WIN32
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    QApplication app(argc, argv);
    // The faces of the program itself.
    tvt::substituteLayoutFont();
    // A test closes windows on purpose; the run must not end with the last of them.
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
