// The program given a game folder: the main window is up at once, the game is read beside it,
// a window of the game's documents waits for them, and a faulty game leaves the built-in ones.
#include "app/GameLoader.h"

#include "app/MainWindow.h"
#include "app/WindowInstances.h"
#include "core/WindowInstance.h"
#include "docgen/ScratchFolder.h"
#include "documents/DocumentSource.h"
#include "documents/QuotedField.h"
#include "documents/StoredFormReader.h"
#include "platform/Utf8Path.h"
#include "support/TestDesktop.h"
#include "support/TestPacks.h"
#include "support/WindowTesting.h"
#include "viewers/DocumentView.h"
#include "viewers/ViewerWindow.h"

#include <QDialog>
#include <QProgressBar>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tvt {
namespace {

using docgen::writeFile;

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

    ViewerWindow* openViewer(ViewerId id)
    {
        windows->viewer(id).show();
        return static_cast<ViewerWindow*>(windows->viewer(id).widget());
    }

    // Until the viewer shows the text (the game read again after a change).
    bool waitForText(ViewerId id, const QString& text)
    {
        return QTest::qWaitFor([&] { return viewerText(id).contains(text); }, 10000);
    }

    // Until every read asked for has ended.
    bool waitIdle()
    {
        return QTest::qWaitFor([this] { return !loader->isBusy(); }, 10000);
    }

    static QString builtInText(DocumentId id)
    {
        // The stored form is read afresh and reduced to plain text, to compare with what a viewer
        // shows.
        const StoredFormReadResult read = readStoredForm(storedForm(id));
        return QString::fromStdU16String(plainText(read.lines));
    }

    // A path as the messages show it.
    static QString shown(const std::filesystem::path& path)
    {
        return QString::fromStdString(shownPath(utf8Path(path)));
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
    writeFile(game / "pack002.vpk", pack.substr(0, pack.size() - 4)); // a download cut short
    writeFile(m_root / "bad-dump.txt", "not a row\n");
    start({game, m_root / "bad-dump.txt"});
    main->findChild<QAction*>(QStringLiteral("mnuVpk1x1Extraction"))->trigger();
    ASSERT_TRUE(waitReady());

    loader->start(); // as a later paint of the main window does: the game is read once
    QTest::qWait(50);
    ASSERT_EQ(desktop.messages.shown.size(), 1u);
    const QString message = QString::fromStdU16String(desktop.messages.shown[0].text);
    EXPECT_TRUE(message.contains(QStringLiteral("The model, character and pack listings:\n") +
                                 shown(game / "pack002.vpk") +
                                 QStringLiteral(": the file is cut short")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("The cvar and command lists:\n") +
                                 shown(m_root / "bad-dump.txt") + QStringLiteral(", line 1:")))
        << message.toStdString();
    EXPECT_EQ(desktop.messages.shown[0].title, u"TarnwickVelmoraTool ");
    // The window that waited opens after the message, on the built-in document.
    EXPECT_TRUE(isShown(ViewerId::PackList));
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

// While the game is shown, a pack added to its folder is read; an open viewer takes the new
// listing and stays where it was.
TEST_F(GameLoaderTest, APackAddedIsReadIntoAnOpenViewerThatKeepsItsPlace)
{
    std::vector<StoredFile> files;
    for (int i = 0; i < 300; ++i)
        files.push_back(
            {"models/character/npc_" + std::to_string(i / 10) + "/m" + std::to_string(i) + ".mdl",
             "x"});
    writeFile(game / "pack000.vpk", makePack(files));
    start({game, std::nullopt});
    ASSERT_TRUE(waitReady());
    DocumentView* text = openViewer(ViewerId::PackList)->Text1();
    text->verticalScrollBar()->setValue(100);
    const auto at =
        static_cast<std::int32_t>(text->toPlainText().indexOf(QStringLiteral("m150.mdl")));
    ASSERT_GT(at, 0);
    text->setSelection(at, at + 8);
    ASSERT_EQ(text->verticalScrollBar()->value(), 100);

    writeFile(game / "pack002.vpk", makePack({{"models/character/newcomer/newcomer.mdl", "abc"}}));
    ASSERT_TRUE(waitForText(ViewerId::PackList, QStringLiteral("newcomer.mdl")));
    EXPECT_EQ(text->verticalScrollBar()->value(), 100);
    EXPECT_EQ(text->SelText(), u"m150.mdl") << "the earlier packs' lines stay where they were";
    EXPECT_TRUE(viewerText(ViewerId::ModelList).contains(QStringLiteral("newcomer.mdl")));
    EXPECT_TRUE(desktop.messages.shown.empty());
}

// A document read again the same is left as it is, text and all, so that its viewers need not
// take it anew; one that changed is put in place.
TEST_F(GameLoaderTest, AReadAgainKeepsTheTextsThatDidNotChange)
{
    start({game, m_root / "dump.txt"});
    ASSERT_TRUE(waitReady());
    ASSERT_TRUE(waitIdle());
    const std::vector<DocumentId> ids = {DocumentId::ModelListing, DocumentId::CharacterListing,
                                         DocumentId::PackListing, DocumentId::CvarList};
    std::vector<SharedText> before;
    for (const DocumentId id : ids) {
        ASSERT_TRUE(documents.isOwn(id));
        before.push_back(documents.text(id));
    }
    loader->readAgain();
    ASSERT_TRUE(waitIdle());
    for (std::size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(documents.text(ids[i]), before[i]) << static_cast<int>(ids[i]);

    // A loose model changes the model listing alone (the packs are as they were): only it is
    // taken anew.
    writeFile(game / "models/character/npc/mod.mdl", "loose");
    loader->readAgain();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return documents.text(DocumentId::ModelListing) != before[0]; }, 10000));
    ASSERT_TRUE(waitIdle());
    EXPECT_NE(std::u16string_view(documents.text(DocumentId::ModelListing)->text).find(u"mod.mdl"),
              std::u16string_view::npos);
    EXPECT_EQ(documents.text(DocumentId::CharacterListing), before[1]);
    EXPECT_EQ(documents.text(DocumentId::PackListing), before[2]);
    EXPECT_EQ(documents.text(DocumentId::CvarList), before[3]);
}

// A loose folder that appears is watched with every folder made under it later, and a loose
// file written over in place is read again.
TEST_F(GameLoaderTest, LooseFilesAreWatchedInFoldersMadeAfterTheGameWasRead)
{
    start({game, std::nullopt});
    ASSERT_TRUE(waitReady());
    openViewer(ViewerId::ModelList);
    writeFile(game / "models/character/mods/first.mdl", "12345");
    ASSERT_TRUE(waitForText(ViewerId::ModelList, QStringLiteral("first.mdl")));
    ASSERT_TRUE(waitIdle()); // the new folders are watched
    writeFile(game / "models/character/mods/deeper/second.mdl", "x");
    ASSERT_TRUE(waitForText(ViewerId::ModelList, QStringLiteral("second.mdl")));
    ASSERT_TRUE(waitIdle());
    writeFile(game / "models/character/mods/first.mdl", "1234567890");
    EXPECT_TRUE(
        waitForText(ViewerId::ModelList,
                    root() + QStringLiteral("models\\character\\mods\\\t-------\t1\t1\t10\t10")))
        << viewerText(ViewerId::ModelList).toStdString();
}

// The console dump is watched too, saved over in place or, as editors save, written beside it
// and renamed over it (which ends the watch of the file it replaced).
TEST_F(GameLoaderTest, TheConsoleDumpIsReadAgainHoweverItIsSaved)
{
    const std::filesystem::path dump = m_root / "dump.txt";
    start({game, dump});
    ASSERT_TRUE(waitReady());
    openViewer(ViewerId::CvarList);
    const auto row = [](const std::string& name) {
        return name + std::string(41 - name.size(), ' ') + ": 1        : , sv             : Mine\n";
    };
    writeFile(m_root / "dump.new", row("my_first_cvar"));
    std::filesystem::rename(m_root / "dump.new", dump);
    ASSERT_TRUE(waitForText(ViewerId::CvarList, QStringLiteral("my_first_cvar")));
    ASSERT_TRUE(waitIdle());
    writeFile(dump, row("my_second_cvar"));
    EXPECT_TRUE(waitForText(ViewerId::CvarList, QStringLiteral("my_second_cvar")));
}

// A read again that cannot build a document leaves it as the game showed it (not the built-in
// one), and says why once, not again at each read while the fault lasts.
TEST_F(GameLoaderTest, ADocumentReadAgainBadlyKeepsTheGamesTextAndIsSaidOnce)
{
    start({game, std::nullopt});
    ASSERT_TRUE(waitReady());
    openViewer(ViewerId::PackList);
    const QString earlier = viewerText(ViewerId::PackList);
    ASSERT_NE(earlier, builtInText(DocumentId::PackListing));

    const std::string pack = makePack({{"models/character/npc/guard.mdl", "12345"}});
    writeFile(game / "pack002.vpk", pack.substr(0, pack.size() - 4)); // a download cut short
    ASSERT_TRUE(QTest::qWaitFor([this] { return !desktop.messages.shown.empty(); }, 10000));
    const QString message = QString::fromStdU16String(desktop.messages.shown[0].text);
    EXPECT_TRUE(message.startsWith(
        QStringLiteral("These documents could not be built from your game as it is now; they "
                       "still show what they showed before:\n\nThe model, character and pack "
                       "listings:\n") +
        shown(game / "pack002.vpk") + QStringLiteral(": the file is cut short")))
        << message.toStdString();
    EXPECT_EQ(viewerText(ViewerId::PackList), earlier);

    ASSERT_TRUE(waitIdle());
    QSignalSpy ready(&*loader, &GameLoader::ready);
    loader->readAgain();
    ASSERT_TRUE(ready.wait(10000));
    EXPECT_EQ(desktop.messages.shown.size(), 1u) << "said once while it lasts";
    EXPECT_EQ(viewerText(ViewerId::PackList), earlier);
}

// F5 in any window reads the game again at once; a modal box keeps the key, and without a game
// it goes on to the window as before (no window of the program gives it a meaning).
TEST_F(GameLoaderTest, F5ReadsTheGameAgainAtOnce)
{
    struct Case {
        const char* what;
        bool game;
        bool modalBox;
        int reads;           // reads begun, F5's and the one asked for after it
        bool reachesTheText; // the text area sees the key
    };
    for (const Case& c : {Case{"with a game", true, false, 1, false},
                          Case{"with a modal box up", true, true, 1, true},
                          Case{"without a game", false, false, 0, true}}) {
        std::optional<WindowInstances> plain;
        WindowInstances* shown = nullptr;
        std::optional<QSignalSpy> started;
        if (c.game) {
            start({game, std::nullopt});
            ASSERT_TRUE(waitReady());
            ASSERT_TRUE(waitIdle());
            shown = &*windows;
            started.emplace(&*loader, &GameLoader::readingStarted);
        } else {
            plain.emplace(desktop.services());
            shown = &*plain;
        }
        shown->viewer(ViewerId::CvarList).show();
        auto* viewer = static_cast<ViewerWindow*>(shown->viewer(ViewerId::CvarList).widget());
        std::vector<int> keys;
        QObject::connect(
            viewer->Text1(), &DocumentView::KeyDown, viewer,
            [&keys](std::int16_t& keyCode, Qt::KeyboardModifiers) { keys.push_back(keyCode); });
        std::optional<QDialog> box;
        if (c.modalBox) {
            box.emplace();
            box->setModal(true);
            box->show();
        }
        QTest::keyClick(viewer->Text1(), Qt::Key_F5);
        EXPECT_EQ(!keys.empty() && keys.front() == 116, c.reachesTheText) << c.what;
        if (c.game) {
            box.reset();
            if (c.modalBox)
                loader->readAgain(); // one read; two had F5 read too
            ASSERT_TRUE(QTest::qWaitFor([&] { return started->count() > 0; }, 10000));
            ASSERT_TRUE(waitIdle());
            EXPECT_EQ(started->count(), c.reads) << c.what;
            started.reset();
            windows.reset();
            loader.reset();
        }
        flushDeletes();
    }
}

// A read asked for while one is under way (a change seen, F5) comes once that one is done: one
// more read for any number of asks.
TEST_F(GameLoaderTest, AsksDuringAReadGiveOneMoreReadAfterIt)
{
    start({game, std::nullopt});
    ASSERT_TRUE(waitReady());
    ASSERT_TRUE(waitIdle());
    for (const auto& [asks, reads] : {std::pair{1, 1}, std::pair{2, 2}, std::pair{4, 2}}) {
        QSignalSpy started(&*loader, &GameLoader::readingStarted);
        QSignalSpy ready(&*loader, &GameLoader::ready);
        for (int i = 0; i < asks; ++i)
            loader->readAgain();
        ASSERT_TRUE(waitIdle());
        EXPECT_EQ(started.count(), reads) << asks << " asks";
        EXPECT_EQ(ready.count(), reads) << asks << " asks";
    }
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

namespace tvt {
namespace {

// What the command line left out is said with the game's read, in one message, once: a read again
// does not say it again.
TEST_F(GameLoaderTest, TheArgumentsLeftOutAreSaidOnceWithTheGamesRead)
{
    loader.emplace(GameInput{game, std::nullopt}, documents, desktop.messages,
                   std::vector<std::string>{"\"notes\": no such file or folder"});
    windows.emplace(desktop.services(), documents, &*loader);
    windows->mainWindow().show();
    ASSERT_TRUE(waitReady());
    ASSERT_TRUE(waitIdle());
    ASSERT_EQ(desktop.messages.shown.size(), 1u);
    EXPECT_EQ(desktop.messages.shown[0].text, u"These arguments of the command line were left "
                                              u"out:\n\n\"notes\": no such file or folder");
    QSignalSpy ready(&*loader, &GameLoader::ready);
    loader->readAgain();
    ASSERT_TRUE(ready.wait(10000));
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(desktop.messages.shown.size(), 1u);
}

} // namespace
} // namespace tvt
