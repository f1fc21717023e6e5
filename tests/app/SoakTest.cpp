// Opens and closes every window many times, searches and presses F2 in every viewer, hovers
// and clicks every link, and checks that nothing is left behind and the heap does not grow
// from round to round. scripts/suites/sanitizers runs it again under the sanitizers.
#include "app/MainMenu.h"
#include "app/WindowInstances.h"
#include "core/WindowInstance.h"
#include "find/FindDialogInstance.h"
#include "hyperlink/HyperLinkWidget.h"
#include "hyperlink/WebLinkView.h"
#include "support/TestDesktop.h"
#include "support/WindowTesting.h"
#include "viewers/DocumentView.h"
#include "viewers/ViewerWindow.h"

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime; GCC ships no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace tvt {
namespace {

// Bytes the program holds on the heap now (freed memory that a sanitizer keeps aside excluded).
std::size_t liveHeapBytes()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#elif defined(_WIN32)
    // The C runtime's heap has no running total: add up the blocks in use.
    std::size_t bytes = 0;
    _HEAPINFO block{};
    while (_heapwalk(&block) == _HEAPOK)
        if (block._useflag == _USEDENTRY)
            bytes += block._size;
    return bytes;
#else
    return mallinfo2().uordblks;
#endif
}

class SoakTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (QWidget* grabber = QWidget::mouseGrabber())
            grabber->releaseMouse();
        flushDeletes();
    }

    void round()
    {
        windows.mainWindow().show();
        auto* main = static_cast<QMainWindow*>(windows.mainWindow().widget());
        for (const MenuCommand& command : mainMenu())
            main->findChild<QAction*>(QString::fromLatin1(command.name.data()))->trigger();

        for (const ViewerKind& kind : viewerKinds())
            searchIn(static_cast<ViewerWindow*>(windows.viewer(kind.id).widget()), kind);

        for (HyperLinkWidget* link :
             windows.websites().widget()->findChildren<HyperLinkWidget*>()) {
            QWidget* surface = link->WebLink();
            QTest::mouseMove(surface, QPoint(4, 4));
            QTest::mouseMove(surface, QPoint(4, surface->height() + 40));
            QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(4, 4));
        }
        QTest::keyClick(windows.about().widget(), Qt::Key_Escape);

        for (WindowInstance* window : {&windows.help(), &windows.websites(), &windows.about()})
            window->unload();
        for (const ViewerKind& kind : viewerKinds())
            windows.viewer(kind.id).unload();
        windows.mainWindow().unload();
        flushDeletes();
    }

    // A search for a word of the document, Enter, F2 twice, and a search that finds nothing.
    void searchIn(ViewerWindow* viewer, const ViewerKind& kind)
    {
        DocumentView* text = viewer->Text1();
        text->setSelStart(10);
        text->setSelLength(4);
        QTest::mouseClick(viewer->Command1(), Qt::LeftButton);
        QWidget* dialog = windows.findDialog(kind.findDialog).widget();
        ASSERT_NE(dialog, nullptr);
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("Text1"));
        QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClick(text, Qt::Key_F2);
        QTest::keyClick(text, Qt::Key_F2);
        field->setText(QStringLiteral("zq#no such text#qz"));
        QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClick(field, Qt::Key_Escape);
    }

    TestDesktop desktop;
    WindowInstances windows{desktop.services()};
};

TEST_F(SoakTest, ManyRoundsLeaveNoWindowBehindAndTheHeapStill)
{
    constexpr int kRounds = 12;
    const int baseline = static_cast<int>(QApplication::topLevelWidgets().size());
    std::vector<std::size_t> heap;
    for (int i = 0; i < kRounds; ++i) {
        round();
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(visibleWindowNames().isEmpty()) << "round " << i;
        EXPECT_EQ(static_cast<int>(QApplication::topLevelWidgets().size()), baseline)
            << "round " << i;
        heap.push_back(liveHeapBytes());
    }
    // Each round searched every viewer at least once for nothing (F2 in a viewer that shares
    // its dialog may repeat another's miss) and clicked every link once.
    EXPECT_GE(desktop.messages.shown.size(), std::size_t(kRounds) * viewerKinds().size());
    for (const auto& message : desktop.messages.shown) {
        EXPECT_EQ(message.text, u"Your Search Has Returned 0 Results");
        EXPECT_EQ(message.title, u"TarnwickVelmoraTool ");
    }
    EXPECT_EQ(desktop.urls.opened.size(), std::size_t(kRounds) * 17);

    // The first rounds fill Qt's caches (fonts, glyphs, styles); from then on a round gives
    // back what it took. A leak of one window or one document copy per round is far larger.
    const std::size_t settled = heap[3];
    const std::size_t last = heap.back();
    EXPECT_LT(last, settled + 256 * 1024)
        << "heap after round 4: " << settled << ", after round " << kRounds << ": " << last;
}

} // namespace
} // namespace tvt
