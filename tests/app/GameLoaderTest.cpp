// The program given a game folder: the main window is up at once, the game is read beside it,
// a window of the game's documents waits for them, and a faulty game leaves the built-in ones.
#include "app/GameLoader.h"

#include "app/MainWindow.h"
#include "app/WindowInstances.h"
#include "core/WindowInstance.h"
#include "docgen/ScratchFolder.h"
#include "documents/DocumentSource.h"
#include "documents/StoredFormReader.h"
#include "platform/Utf8Path.h"
#include "support/TestDesktop.h"
#include "support/TestPacks.h"
#include "support/WindowTesting.h"
#include "viewers/DocumentView.h"
#include "viewers/ViewerWindow.h"

#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace tvt {
namespace {

using docgen::writeFile;

// Each test gets its own game folder with two sound packs and a dump beside it, then picks what to
// hand to start(). The loader and the windows are built there and not in SetUp, because the input
// differs from test to test.
class GameLoaderTest : public docgen::ScratchFolder {
protected:
    GameLoaderTest() : ScratchFolder("tvt-game-loader-") {}

    void SetUp() override
    {
        // Comes first, as everything below is written under m_root.
        ScratchFolder::SetUp();
        // A space and a letter outside ASCII in the folder's name take all tests that read this
        // game through such a path.
        game = m_root / pathFromUtf8("Mein Spiel D\xc3\xb6"
                                     "cs");
        writeFile(game / "pack000.vpk",
                  makePack({{"models/character/npc/guard.mdl", "12345"},
                            {"materials/models/character/npc/guard.vmt", "x"}}));
        writeFile(game / "pack001.vpk", makePack({{"sound/a.wav", "aa"}}));
        writeFile(
            m_root / "dump.txt",
            "sv_gravity                               : 800      : , sv             : Gravity\n");
    }
    // The order matters: the windows hold a pointer to the loader and go first, resetting the
    // loader ends its reading thread, pending deletions run next, and only then is the folder
    // given back to the base class.
    void TearDown() override
    {
        windows.reset();
        loader.reset();
        flushDeletes();
        ScratchFolder::TearDown();
    }

    // The program as main starts it with the game: the main window shown, which starts reading
    // once it is painted.
    void start(GameInput input)
    {
        loader.emplace(std::move(input), documents, desktop.messages);
        // The pointer leads into the optional, so the loader must be in place before the windows
        // and must not be replaced while they live.
        windows.emplace(desktop.services(), documents, &*loader);
        windows->mainWindow().show();
        main = static_cast<MainWindow*>(windows->mainWindow().widget());
    }

    bool waitReady()
    {
        // Runs the event loop while it waits, which lets the first paint start the reading and the
        // result come back. It returns at once when isReading() is false, so that must already be
        // true before the first paint. False after ten seconds.
        return QTest::qWaitFor([this] { return !loader->isReading(); }, 10000);
    }

    bool isShown(ViewerId id)
    {
        const WindowInstance& viewer = windows->viewer(id);
        // isLoaded() is asked first, so widget() is not followed for a window that is not there.
        return viewer.isLoaded() && viewer.widget()->isVisible();
    }

    QString viewerText(ViewerId id)
    {
        // load() and not widget(): a test may read a viewer that no command has opened, as the
        // first test does with the pack list.
        return static_cast<ViewerWindow*>(windows->viewer(id).load())->Text1()->toPlainText();
    }

    static QString builtInText(DocumentId id)
    {
        // The stored form is read afresh and reduced to plain text, to compare with what a viewer
        // shows.
        const StoredFormReadResult read = readStoredForm(storedForm(id));
        return QString::fromStdU16String(plainText(read.lines));
    }

    QString root() const
    {
        std::string path = utf8Path(std::filesystem::absolute(game).lexically_normal());
        std::replace(path.begin(), path.end(), '/', '\\');
        return QString::fromStdString(path + "\\");
    }

    std::filesystem::path game;
    TestDesktop desktop;
    // Shared by the loader and the windows; both are given this same object.
    DocumentSource documents;
    std::optional<GameLoader> loader;
    std::optional<WindowInstances> windows;
    MainWindow* main = nullptr;
};

TEST_F(GameLoaderTest, AViewerAskedForWhileTheGameIsReadOpensOnItsDocumentOnceItIsIn)
{
    start({game, m_root / "dump.txt"});
    // Set up before any event is processed, so the signal cannot be missed.
    QSignalSpy ready(&*loader, &GameLoader::ready);
    // The command comes before the main window has painted, so before reading has even begun.
    main->findChild<QAction*>(QStringLiteral("mnuModelFull"))->trigger();
    main->findChild<QAction*>(QStringLiteral("mnuHelp"))->trigger();
    // The command is kept until the game is in, and no window is loaded for it meanwhile.
    EXPECT_FALSE(windows->viewer(ViewerId::ModelList).isLoaded());
    EXPECT_TRUE(windows->help().isLoaded()) << "the help is never the game's: it opens at once";
    EXPECT_NE(main->findChild<QProgressBar*>(QStringLiteral("GameBar")), nullptr)
        << "a window waits: how far reading has come is shown at once";

    ASSERT_TRUE(ready.wait(10000));
    EXPECT_TRUE(isShown(ViewerId::ModelList));
    // The progress display must be gone from the main window, not just hidden, since findChild
    // also finds hidden widgets.
    EXPECT_EQ(main->findChild<QWidget*>(QStringLiteral("GameProgress")), nullptr);
    EXPECT_TRUE(desktop.messages.shown.empty());
    EXPECT_TRUE(
        viewerText(ViewerId::ModelList)
            .startsWith(root() + QStringLiteral("models\\character\\\t-------\t1\t0\t0\t0")))
        << viewerText(ViewerId::ModelList).left(200).toStdString();
    // This pack holds only a sound, so the listing has to cover packs without models too.
    EXPECT_TRUE(viewerText(ViewerId::PackList).contains(QStringLiteral("pack001.vpk filelist")));
    EXPECT_TRUE(viewerText(ViewerId::CvarList).contains(QStringLiteral("sv_gravity")));
    // The built-in list might name sv_gravity as well; only the difference shows that the dump was
    // used.
    EXPECT_NE(viewerText(ViewerId::CvarList), builtInText(DocumentId::CvarList));
}

TEST_F(GameLoaderTest, WithoutADumpTheConsoleListsStayBuiltInAndOpenAtOnce)
{
    start({game, std::nullopt});
    main->findChild<QAction*>(QStringLiteral("mnuCvarlist"))->trigger();
    // Checked with no event loop run in between: the command itself must open the window, without
    // waiting for the packs.
    EXPECT_TRUE(isShown(ViewerId::CvarList));
    EXPECT_EQ(viewerText(ViewerId::CvarList), builtInText(DocumentId::CvarList));
    ASSERT_TRUE(waitReady());
    EXPECT_TRUE(desktop.messages.shown.empty());
}

TEST_F(GameLoaderTest, AFaultyGameLeavesTheBuiltInListingsAndSaysWhyInOneMessage)
{
    const std::string pack = makePack({{"models/character/npc/guard.mdl", "12345"}});
    // The two packs from SetUp are still whole, yet one faulty pack is enough to drop the game's
    // listings altogether.
    writeFile(game / "pack002.vpk", pack.substr(0, pack.size() - 4)); // a download cut short
    writeFile(m_root / "bad-dump.txt", "not a row\n");
    start({game, m_root / "bad-dump.txt"});
    main->findChild<QAction*>(QStringLiteral("mnuVpk1x1Extraction"))->trigger();
    ASSERT_TRUE(waitReady());

    loader->start(); // as a later paint of the main window does: the game is read once
    // Gives a second reading, if one had begun, time to report; the count of one below would then
    // fail.
    QTest::qWait(50);
    ASSERT_EQ(desktop.messages.shown.size(), 1u);
    const QString message = QString::fromStdU16String(desktop.messages.shown[0].text);
    EXPECT_TRUE(message.contains(QStringLiteral("The model, character and pack listings:\n") +
                                 QString::fromStdString(utf8Path(game / "pack002.vpk")) +
                                 QStringLiteral(": the file is cut short")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("The cvar and command lists:\n") +
                                 QString::fromStdString(utf8Path(m_root / "bad-dump.txt")) +
                                 QStringLiteral(", line 1:")))
        << message.toStdString();
    EXPECT_EQ(desktop.messages.shown[0].title, u"TarnwickVelmoraTool ");
    // The window that waited opens after the message, on the built-in document.
    EXPECT_TRUE(isShown(ViewerId::PackList));
    // The pack list was waiting for the game and the model list was not; both must fall back.
    EXPECT_EQ(viewerText(ViewerId::PackList), builtInText(DocumentId::PackListing));
    EXPECT_EQ(viewerText(ViewerId::ModelList), builtInText(DocumentId::ModelListing));
}

TEST_F(GameLoaderTest, AGameOfNoneOfTheGamesFilesSaysSo)
{
    // The folder exists but is empty, so the message is about what it holds and not about a
    // missing path.
    std::filesystem::create_directories(m_root / "empty");
    start({m_root / "empty", std::nullopt});
    ASSERT_TRUE(waitReady());
    ASSERT_EQ(desktop.messages.shown.size(), 1u);
    EXPECT_NE(desktop.messages.shown[0].text.find(u"holds none of the game's files"),
              std::u16string::npos);
}

// The program closed while a large game is still read: reading stops and is waited for, and
// nothing reaches the windows that are gone.
TEST_F(GameLoaderTest, ClosingWhileReadingStopsTheReading)
{
    // 20000 names in 100 folders, written to each of the eight packs 2 to 9, make 160000 entries:
    // enough work that reading should still be under way at the close. The files are empty to keep
    // the packs small.
    std::vector<StoredFile> files;
    for (int i = 0; i < 20000; ++i)
        files.push_back(
            {"models/character/npc_" + std::to_string(i % 100) + "/m" + std::to_string(i) + ".mdl",
             ""});
    for (int pack = 2; pack < 10; ++pack)
        writeFile(game / ("pack00" + std::to_string(pack) + ".vpk"), makePack(files));
    start({game, std::nullopt});
    loader->start(); // as the main window's first paint does
    QSignalSpy ready(&*loader, &GameLoader::ready);
    // The same order as in TearDown, here with the reading under way; TearDown then finds both
    // optionals empty, which reset() allows.
    windows.reset();
    loader.reset(); // joins the reading thread
    // Delivers whatever was still queued, so a late result would show up in the checks below. The
    // spy is an object of its own and can be asked after the loader is gone.
    QCoreApplication::processEvents();
    EXPECT_EQ(ready.count(), 0);
    EXPECT_TRUE(desktop.messages.shown.empty());
}

} // namespace
} // namespace tvt
