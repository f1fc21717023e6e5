/*
 * Drives the main window as a user would, by menu command, keyboard, closing and accessibility
 * interface, and checks which windows are then loaded and visible. Commands are found by object
 * name, and the windows they open are looked up in the same WindowInstances that holds the main
 * window, so they can be inspected after it has closed. A second fixture leaves the building of
 * loader and windows to its test, because the game's files have to be written first, and takes
 * them down in reverse order. There the accessible texts of the progress bar are recorded at each
 * progress signal and compared once the game is ready.
 */
#include "app/MainWindow.h"

#include "app/GameLoader.h"
#include "app/MainMenu.h"
#include "app/WindowInstances.h"
#include "core/WindowInstance.h"
#include "docgen/ScratchFolder.h"
#include "documents/DocumentSource.h"
#include "find/FindDialogInstance.h"
#include "platform/widgets/QtStrings.h"
#include "support/TestDesktop.h"
#include "support/TestPacks.h"
#include "support/WindowTesting.h"
#include "viewers/DocumentView.h"
#include "viewers/ViewerWindow.h"

#include <QAccessible>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace tvt {
namespace {

// The main pointer is not owned here: once a test has closed the main window and flushed the
// deletes, it must not be used again.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        windows.mainWindow().show();
        main = static_cast<MainWindow*>(windows.mainWindow().widget());
    }
    void TearDown() override { flushDeletes(); }

    // Searches everything below the main window and gives null for an unknown name, so callers
    // that trigger the result at once must pass the name of an existing action.
    QAction* command(const char* name) const
    {
        return main->findChild<QAction*>(QString::fromLatin1(name));
    }

    TestDesktop desktop;
    WindowInstances windows{desktop.services()};
    MainWindow* main = nullptr;
};

TEST_F(MainWindowTest, HasItsCaptionIconAndClientSizeBelowTheMenuBar)
{
    EXPECT_EQ(main->objectName(), QStringLiteral("Form1"));
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Tarnwick Velmora Tool V1.0 - Made By Zembrik"));
    EXPECT_EQ(main->windowIcon().pixmap(32, 32).size(), QSize(32, 32));
    // The size is that of the area below the menu bar; the window itself is taller by the bar's
    // height, which differs between styles and fonts.
    EXPECT_EQ(main->centralWidget()->size(), QSize(692, 288));
    EXPECT_EQ(main->centralWidget()->y(), main->menuBar()->height());
    EXPECT_TRUE(main->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(main->windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(MainWindowTest, MenuBarHoldsEightPlainCommandsInOrder)
{
    const QList<QAction*> actions = main->menuBar()->actions();
    const QStringList expected = {QStringLiteral("CharacterFull"),
                                  QStringLiteral("ModelFull"),
                                  QStringLiteral("Vpk1x1Extraction"),
                                  QStringLiteral("Cvarlist"),
                                  QStringLiteral("Commandlist"),
                                  QStringLiteral("Websites"),
                                  QStringLiteral("Help"),
                                  QStringLiteral("About")};
    // Stops the test on a different count, since the loop indexes both lists with the same i.
    ASSERT_EQ(actions.size(), expected.size());
    for (int i = 0; i < actions.size(); ++i) {
        EXPECT_EQ(actions[i]->text(), expected[i]);
        // The object name is the caption with "mnu" before it, such as "mnuCvarlist" for
        // "Cvarlist"; command() finds the actions by these names.
        EXPECT_EQ(actions[i]->objectName(), QStringLiteral("mnu") + expected[i]);
        EXPECT_EQ(actions[i]->menu(), nullptr) << "a drop-down under " << expected[i].toStdString();
        EXPECT_TRUE(actions[i]->shortcut().isEmpty());
        EXPECT_FALSE(actions[i]->isSeparator());
    }
}

// In menu order, the window each command opens (its window kind) and that window's caption.
TEST_F(MainWindowTest, EachCommandOpensItsWindowWithItsCaption)
{
    const std::vector<std::pair<QString, QString>> expected = {
        {QStringLiteral("Form12"),
         QStringLiteral("Character Full List - Tarnwick Velmora Tool V1.0 - Made By Zembrik")},
        {QStringLiteral("Form7"),
         QStringLiteral("Models Full List - Velmora Tool V1.0 - Made By Zembrik")},
        {QStringLiteral("Form9"),
         QStringLiteral(
             "VPK OneByOne Character Extraction - Tarnwick Velmora Tool V1.0 - Made By Zembrik")},
        {QStringLiteral("Form3"),
         QStringLiteral("Cvar Full List - Velmora Tool V1.0 - Made By Zembrik")},
        {QStringLiteral("Form5"),
         QStringLiteral("Commands Full List - Velmora Tool V1.0 - Made By Zembrik")},
        {QStringLiteral("Form11"),
         QStringLiteral(
             "Websites Links(Information) - Tarnwick Velmora Tool V1.0 - Made By Zembrik")},
        {QStringLiteral("Form10"), QStringLiteral("Help - Velmora Tool V1.0 - Made By Zembrik")},
        {QStringLiteral("frmAbout"), QStringLiteral("About TarnwickVelmoraTool ")},
    };
    // The table is matched to the menu by position alone, so the sizes have to agree before either
    // is indexed.
    ASSERT_EQ(mainMenu().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const MenuCommand& item = mainMenu()[i];
        command(item.name.data())->trigger();
        WindowInstance& target = windows.opened(item.target);
        ASSERT_TRUE(target.isLoaded()) << item.name;
        QWidget* window = target.widget();
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->isWindow());
        // A window with a parent would be destroyed along with the main window; these have to stay
        // open when it closes.
        EXPECT_EQ(window->parentWidget(), nullptr) << "opened with an owner";
        EXPECT_EQ(window->objectName(), expected[i].first) << item.name;
        EXPECT_EQ(window->windowTitle(), expected[i].second) << item.name;
    }
}

// The document the window of each command shows, and the text view it is shown in.
TEST_F(MainWindowTest, EachCommandOpensTheWindowOfItsDocument)
{
    // Holds six of the eight commands; mnuWebsites and mnuAbout have no entry here.
    struct Case {
        std::string_view command;
        const char* view;
        DocumentId document;
    };
    for (const Case c : {Case{"mnuCharacterFull", "Text1", DocumentId::CharacterListing},
                         Case{"mnuModelFull", "Text1", DocumentId::ModelListing},
                         Case{"mnuVpk1x1Extraction", "Text1", DocumentId::PackListing},
                         Case{"mnuCvarlist", "Text1", DocumentId::CvarList},
                         Case{"mnuCommandlist", "Text1", DocumentId::CommandList},
                         Case{"mnuHelp", "RichTextBox1", DocumentId::Help}}) {
        const auto item = std::find_if(mainMenu().begin(), mainMenu().end(),
                                       [&](const MenuCommand& m) { return m.name == c.command; });
        ASSERT_NE(item, mainMenu().end()) << c.command;
        // data() is passed on as a C string, which holds because the names in the table are views
        // of whole string literals.
        command(c.command.data())->trigger();
        const QList<DocumentView*> views =
            windows.opened(item->target).widget()->findChildren<DocumentView*>();
        ASSERT_EQ(views.size(), 1) << c.command;
        EXPECT_EQ(views[0]->objectName(), QString::fromLatin1(c.view)) << c.command;
        // A second view loaded with the same document serves as the reference, so both texts have
        // gone through the same conversion to plain text. Comparing inside EXPECT_TRUE keeps a
        // failure from printing two whole documents.
        DocumentView shown;
        shown.setDocument(c.document);
        EXPECT_TRUE(views[0]->toPlainText() == shown.toPlainText()) << c.command;
    }
}

TEST_F(MainWindowTest, ASecondCommandOnlyActivatesTheOpenWindow)
{
    for (const MenuCommand& item : mainMenu()) {
        command(item.name.data())->trigger();
        QWidget* first = windows.opened(item.target).widget();
        command(item.name.data())->trigger();
        EXPECT_EQ(windows.opened(item.target).widget(), first) << item.name;
        // The count backs up the pointer check: a window unloaded and loaded again could come to
        // lie at the same address.
        EXPECT_EQ(windows.opened(item.target).loadCount(), 1) << item.name;
    }
    EXPECT_EQ(visibleWindowNames().size(), 9); // the main window and the eight it opens
}

TEST_F(MainWindowTest, ACommandAfterClosingLoadsTheWindowAnew)
{
    command("mnuCvarlist")->trigger();
    QWidget* first = windows.viewer(ViewerId::CvarList).widget();
    first->close();
    // Checked before the deletes are flushed: the instance has to count as unloaded as soon as
    // close() returns, not only when the widget is gone.
    EXPECT_FALSE(windows.viewer(ViewerId::CvarList).isLoaded());
    flushDeletes();
    command("mnuCvarlist")->trigger();
    EXPECT_TRUE(windows.viewer(ViewerId::CvarList).isLoaded());
    // The count runs on across unloading, so the second load makes it 2. The old and new pointers
    // are not compared, as the new window may reuse the address.
    EXPECT_EQ(windows.viewer(ViewerId::CvarList).loadCount(), 2);
}

TEST_F(MainWindowTest, ClosingUnloadsTheSharedDialogAndNothingElse)
{
    command("mnuCvarlist")->trigger();
    command("mnuCommandlist")->trigger();
    auto* cvars = static_cast<ViewerWindow*>(windows.viewer(ViewerId::CvarList).widget());
    auto* commands = static_cast<ViewerWindow*>(windows.viewer(ViewerId::CommandList).widget());
    // The two viewers use different dialogs: the cvar viewer's button loads the shared one, the
    // command list's button loads FindDialogId::CommandList. With both open, the test can tell
    // which of them closing the main window takes along.
    QTest::mouseClick(cvars->Command1(), Qt::LeftButton);
    QTest::mouseClick(commands->Command1(), Qt::LeftButton);
    ASSERT_TRUE(windows.findDialog(FindDialogId::Shared).isLoaded());

    main->close();
    // Both unloads have to be done when close() returns, before any deferred delete has run.
    EXPECT_FALSE(windows.mainWindow().isLoaded());
    EXPECT_FALSE(windows.findDialog(FindDialogId::Shared).isLoaded());
    EXPECT_TRUE(windows.findDialog(FindDialogId::CommandList).isLoaded());
    EXPECT_TRUE(cvars->isVisible());
    flushDeletes();
    // What stays is Form3 for the cvars, Form5 for the commands and the command list's find dialog
    // as Form6.
    EXPECT_EQ(visibleWindowNames(), (QStringList{QStringLiteral("Form3"), QStringLiteral("Form5"),
                                                 QStringLiteral("Form6")}));

    // The cvar viewer's Search button opens the shared dialog again.
    QTest::mouseClick(cvars->Command1(), Qt::LeftButton);
    EXPECT_TRUE(windows.findDialog(FindDialogId::Shared).isLoaded());
}

TEST_F(MainWindowTest, ClosingWithTheSharedDialogNeverOpenedLeavesNoDialog)
{
    main->close();
    flushDeletes();
    // Closing must not load the shared dialog just to unload it, nor leave a window of it behind.
    EXPECT_FALSE(windows.findDialog(FindDialogId::Shared).isLoaded());
    EXPECT_TRUE(visibleWindowNames().isEmpty());
}

TEST_F(MainWindowTest, TheProgramEndsWithItsLastWindowNotWithTheMainWindow)
{
    command("mnuHelp")->trigger();
    bool helpStillOpenAfterMain = false;
    bool timedOut = false;
    // This setting belongs to the whole application, so it is on only around this event loop and
    // switched off again after it; left on, it would reach into later tests that close their last
    // window.
    QApplication::setQuitOnLastWindowClosed(true);
    // The timers fire only once exec() runs the event loop, so the main window closes inside the
    // loop, where closing a last window could end it.
    QTimer::singleShot(0, main, [this] { main->close(); });
    // Runs 50 ms in, after the main window has closed. Had the loop ended with the main window,
    // this would not have run inside it and helpStillOpenAfterMain would still be false.
    QTimer::singleShot(50, qApp, [&] {
        helpStillOpenAfterMain = windows.help().isLoaded();
        windows.help().unload(); // the last window: the event loop ends by itself
    });
    // Ends the loop after five seconds if closing the last window does not. It exits with 1, so a
    // timeout shows both in the flag and in the exit code, which is 0 when the loop ends by
    // itself.
    QTimer watchdog; // stops with this test, unlike a single shot
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, qApp, [&] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    watchdog.start(5000);
    const int exitCode = QApplication::exec();
    QApplication::setQuitOnLastWindowClosed(false);
    EXPECT_TRUE(helpStillOpenAfterMain);
    EXPECT_FALSE(timedOut) << "the program kept running with no window open";
    EXPECT_EQ(exitCode, 0);
}

TEST_F(MainWindowTest, CarriesTheTrayIconWhileLoaded)
{
    QSystemTrayIcon* tray = main->SystemTrayIcon1();
    ASSERT_NE(tray, nullptr);
    EXPECT_EQ(tray->objectName(), QStringLiteral("SystemTrayIcon1"));
    // Icons have no comparison of their own, so both are drawn at 32 by 32 and the images
    // compared.
    EXPECT_EQ(tray->icon().pixmap(32, 32).toImage(), main->windowIcon().pixmap(32, 32).toImage());
    // A desktop without a system tray cannot show the icon, so the expected value follows what the
    // platform offers.
    EXPECT_EQ(tray->isVisible(), QSystemTrayIcon::isSystemTrayAvailable());
    // Watches the object itself: the icon has to be destroyed with the window, not just hidden.
    // After the flush the tray pointer is dangling and only the spy may be asked.
    QSignalSpy gone(tray, &QObject::destroyed);
    main->close();
    flushDeletes();
    EXPECT_EQ(gone.count(), 1);
}

// F10 enters the menu bar as Alt does; the arrows move through the commands, Enter runs one.
TEST_F(MainWindowTest, F10EntersTheMenuBarAndTheArrowsAndEnterRunACommand)
{
    // Focus, and with it focusWidget() below, depends on the window being active, so the test
    // waits for that before sending keys.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    QTest::keyClick(main, Qt::Key_F10);
    EXPECT_EQ(main->menuBar()->activeAction(), command("mnuCharacterFull"));
    // The keys go to whichever widget has the focus, as real ones would, since F10 moves it away
    // from where it was. Three steps right from CharacterFull pass ModelFull and Vpk1x1Extraction
    // and end on Cvarlist.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(main->menuBar()->activeAction(), command("mnuCvarlist"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(windows.viewer(ViewerId::CvarList).isLoaded()) << "Enter opened the cvar list";
}

// The command the arrows are on is drawn highlighted (with Fusion, Qt's style on Linux, in the
// highlight colour), and only that one.
TEST_F(MainWindowTest, TheCommandTheArrowsAreOnIsHighlighted)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    QMenuBar* bar = main->menuBar();
    // Grabs just the rectangle of one command, so that pictures of the same command taken at
    // different moments can be compared pixel by pixel.
    const auto look = [&](const char* name) {
        return bar->grab(bar->actionGeometry(command(name))).toImage();
    };
    // Both pictures are taken before F10, as it already highlights the first command.
    const QImage resting = look("mnuModelFull");
    const QImage restingNeighbour = look("mnuCharacterFull");
    QTest::keyClick(main, Qt::Key_F10);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    ASSERT_EQ(bar->activeAction(), command("mnuModelFull"));
    const QImage selected = look("mnuModelFull");
    EXPECT_NE(selected, resting);
    // F10 had put the highlight on this neighbour before the arrow moved on, so it has to have
    // been drawn back to its resting look.
    EXPECT_EQ(look("mnuCharacterFull"), restingNeighbour);
    if (bar->style()->name() == QStringLiteral("fusion")) {
        const QColor highlight = bar->palette().color(QPalette::Active, QPalette::Highlight);
        // Counts the pixels of exactly the highlight colour. More than half is enough, because the
        // caption is drawn over it in other colours: an item of 100 by 20 has 2000 pixels and
        // needs at least 1001.
        int highlighted = 0;
        for (int y = 0; y < selected.height(); ++y)
            for (int x = 0; x < selected.width(); ++x)
                highlighted += selected.pixelColor(x, y) == highlight ? 1 : 0;
        EXPECT_GT(highlighted, selected.width() * selected.height() / 2);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(look("mnuModelFull"), resting) << "Esc leaves the menu bar";
}

TEST_F(MainWindowTest, MenuCommandsAreReachableByAssistiveTechnology)
{
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(main);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->text(QAccessible::Name), main->windowTitle());
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(main->menuBar());
    ASSERT_NE(bar, nullptr);
    // Asserted before the child at index 3 is used; counted from zero, that is the fourth command,
    // Cvarlist.
    ASSERT_EQ(bar->childCount(), 8);
    EXPECT_EQ(bar->child(3)->text(QAccessible::Name), QStringLiteral("Cvarlist"));
    QAccessibleActionInterface* press = bar->child(3)->actionInterface();
    ASSERT_NE(press, nullptr);
    // Runs the command through the accessibility interface alone, with no mouse or key event, as a
    // screen reader does.
    press->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(windows.viewer(ViewerId::CvarList).isLoaded());
}

// While the game is read, a screen reader hears what was read at each step, not only how far the
// bar has come: the bar's name and description name the pack or loose folder, its value counts
// the steps.
class MainWindowGameTest : public docgen::ScratchFolder {
protected:
    MainWindowGameTest() : ScratchFolder("tvt-main-window-") {}
    // The windows hold a pointer to the loader, and the loader was given the documents and the
    // game folder, so they are released in that order before the base clears the folder.
    void TearDown() override
    {
        windows.reset();
        loader.reset();
        flushDeletes();
        ScratchFolder::TearDown();
    }

    TestDesktop desktop;
    DocumentSource documents;
    // Both stay empty until the test has written its game, as the loader is given the folder when
    // it is built.
    std::optional<GameLoader> loader;
    std::optional<WindowInstances> windows;
};

TEST_F(MainWindowGameTest, TheProgressTellsAScreenReaderWhatIsRead)
{
    const std::filesystem::path game = m_root / "game";
    // Gives three steps with known counts: two files in pack000.vpk, one in pack001.vpk and one
    // loose file under models.
    docgen::writeFile(game / "pack000.vpk",
                      makePack({{"models/character/a.mdl", "1"}, {"sound/b.wav", "2"}}));
    docgen::writeFile(game / "pack001.vpk", makePack({{"sound/c.wav", "3"}}));
    docgen::writeFile(game / "models/character/loose.mdl", "4");
    loader.emplace(GameInput{game, std::nullopt}, documents, desktop.messages);
    windows.emplace(desktop.services(), documents, &*loader);
    windows->mainWindow().show();
    auto* main = static_cast<MainWindow*>(windows->mainWindow().widget());
    // A window of the game's asked for before reading begins: the progress is shown at once.
    main->findChild<QAction*>(QStringLiteral("mnuModelFull"))->trigger();
    auto* bar = main->findChild<QProgressBar*>(QStringLiteral("GameBar"));
    ASSERT_NE(bar, nullptr);
    QAccessibleInterface* before = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->role(), QAccessible::ProgressBar);
    EXPECT_EQ(before->text(QAccessible::Name), QStringLiteral("Reading your game"));

    // What a screen reader would be told at one progress signal, copied at once because the bar's
    // texts change with the next step.
    struct Heard {
        QString name;
        QString description;
        int value;
    };
    std::vector<Heard> heard;
    // After the main window's own handler, which is connected first.
    QObject::connect(&*loader, &GameLoader::progressed, main, [&] {
        QAccessibleInterface* now = QAccessible::queryAccessibleInterface(bar);
        heard.push_back({now->text(QAccessible::Name), now->text(QAccessible::Description),
                         now->valueInterface()->currentValue().toInt()});
    });
    QSignalSpy ready(&*loader, &GameLoader::ready);
    // The test does not call start() itself: the reading has to be set going by what was done
    // above, or this wait runs out.
    ASSERT_TRUE(ready.wait(10000));
    // The value is the step just finished, out of 3: two packs and one loose folder. A single file
    // is written "1 file", and only the last step adds that the listings are being built, as
    // nothing is left to read.
    const std::vector<Heard> expected = {
        {QStringLiteral("Read pack000.vpk, 1 of 3"), QStringLiteral("Read pack000.vpk: 2 files"),
         1},
        {QStringLiteral("Read pack001.vpk, 2 of 3"), QStringLiteral("Read pack001.vpk: 1 file"), 2},
        {QStringLiteral("Read the loose files in models, 3 of 3. Building the listings"),
         QStringLiteral("Read models: 1 file. Building the listings..."), 3},
    };
    // Also fails on a signal too many or too few, and keeps the loop from indexing past what was
    // heard.
    ASSERT_EQ(heard.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(heard[i].name, expected[i].name) << i;
        EXPECT_EQ(heard[i].description, expected[i].description) << i;
        EXPECT_EQ(heard[i].value, expected[i].value) << i;
    }
}

} // namespace
} // namespace tvt
