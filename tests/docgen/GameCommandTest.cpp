// docgen game on a small game folder the test builds: three packs, a loose mod and files that are
// not packs; then the program shown those documents with --documents.
#include "GameCommand.h"
#include "DocgenError.h"
#include "ScratchFolder.h"

#include "app/WindowInstances.h"
#include "core/WindowInstance.h"
#include "documents/DocumentSource.h"
#include "documents/QuotedField.h"
#include "documents/StoredFormReader.h"
#include "support/TestDesktop.h"
#include "support/TestPacks.h"
#include "support/WindowTesting.h"
#include "viewers/DocumentView.h"
#include "viewers/ViewerWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace docgen {
namespace {

namespace fs = std::filesystem;

class GameCommand : public ScratchFolder {
protected:
    GameCommand() : ScratchFolder("docgen-game-") {}

    void SetUp() override
    {
        ScratchFolder::SetUp();
        game = m_root / "game";
        writeFile(game / "pack000.vpk", tvt::makePack({{"sound/a.wav", "aa"}}));
        writeFile(game / "pack001.vpk",
                  tvt::makePack({{"models/character/npc/guard.mdl", "12345"},
                                 {"materials/models/character/npc/guard.vmt", "x"}}));
        writeFile(game / "pack010.vpk",
                  tvt::makePack({{"models/character/npc/guard.mdl", "1234567"},
                                 {"materials/models/character/npc/guard.vmt", "123456789"},
                                 {"materials\\models\\character\\pc\\f.vmt", "yy"}}));
        writeFile(game / "models" / "character" / "npc" / "guard.mdl", "mod"); // an installed mod
        writeFile(game / "materials" / "models" / "character" / "mod" / "new.vmt", "zzzz");
        writeFile(game / "readme.txt", "not a pack");
        writeFile(game / "pack.txt", "not a pack either");
    }

    std::string run(const std::vector<std::string>& args)
    {
        std::ostringstream out;
        runCommand(gameCommand(), Arguments(args.begin(), args.end()), out);
        return out.str();
    }

    // The game folder as the rows name it.
    std::string root() const
    {
        std::string path = fs::absolute(game).lexically_normal().string();
        std::replace(path.begin(), path.end(), '/', '\\');
        return path.back() == '\\' ? path : path + "\\";
    }

    fs::path game;
};

TEST_F(GameCommand, WritesTheGamesListingsStraightFromItsPacksWithTheLooseModsWinning)
{
    const fs::path out = m_root / "documents";
    const std::string said = run({game.string(), out.string()});
    EXPECT_NE(
        said.find("read pack000.vpk: 1 file\nread pack001.vpk: 2 files\nread pack010.vpk: 3 files\n"
                  "read models\\ (loose): 1 file\nread materials\\ (loose): 1 file\n"),
        std::string::npos)
        << said;
    EXPECT_NE(said.find("wrote 3 documents into " + tvt::shownPath(out.string()) +
                        " from 3 packs (6 files) and 2 loose files"),
              std::string::npos)
        << said;
    EXPECT_EQ(entries(out), (std::vector<std::string>{"character-listing.rtf", "model-listing.rtf",
                                                      "pack-listing.rtf"}));

    const std::string models = root() + "models\\character\\";
    EXPECT_EQ(documentLines(out / "model-listing.rtf"),
              (std::vector<std::string>{models + "\t-------\t1\t0\t0\t0",
                                        models + "npc\\\t-------\t0\t1\t3\t3", "guard.mdl",
                                        models + "npc\\\t-------\t0\t1\t3\t3",
                                        models + "\t-------\t1\t1\t3\t3", ""}));
    const std::vector<std::string> characters = documentLines(out / "character-listing.rtf");
    const std::string materials = root() + "materials\\models\\character\\";
    ASSERT_GE(characters.size(), 4u);
    EXPECT_EQ(characters[3], materials + "\t-------\t3\t0\t0\t0");
    // guard.vmt: the later pack's copy (9 bytes) over the earlier one's (1).
    EXPECT_EQ(characters[characters.size() - 2], materials + "\t-------\t3\t3\t15\t15");
    EXPECT_NE(std::find(characters.begin(), characters.end(), "new.vmt"), characters.end());

    const std::vector<std::string> packs = documentLines(out / "pack-listing.rtf");
    std::vector<std::string> titles;
    for (const std::string& line : packs)
        if (line.ends_with(" filelist"))
            titles.push_back(line);
    EXPECT_EQ(titles, (std::vector<std::string>{"pack000.vpk filelist", "pack001.vpk filelist",
                                                "pack010.vpk filelist"}));
    EXPECT_NE(
        std::find(packs.begin(), packs.end(), "FOLDER\t" + root() + "sound\\\t-------\t0\t1\t2\t2"),
        packs.end());
}

TEST_F(GameCommand, SaysOnePackAndOneFileInTheSingular)
{
    // An upper-case name is a pack all the same (Windows' names ignore case).
    const fs::path small = m_root / "small";
    writeFile(small / "PACK000.VPK", tvt::makePack({{"sound/a.wav", "aa"}}));
    writeFile(small / "models" / "character" / "npc" / "guard.mdl", "mod");
    const fs::path out = m_root / "documents";
    EXPECT_EQ(run({small.string(), out.string()}),
              "read PACK000.VPK: 1 file\nread models\\ (loose): 1 file\nwrote 3 documents into " +
                  tvt::shownPath(out.string()) + " from 1 pack (1 file) and 1 loose file\n");
}

#ifndef _WIN32 // no link or FIFO a test makes on Windows
// A loose entry that cannot be read is named, and the documents are written all the same.
TEST_F(GameCommand, NamesALooseEntryItLeavesOutAndWritesTheRest)
{
    fs::create_symlink(m_root / "nowhere", game / "materials" / "dangling.vmt");
    const fs::path out = m_root / "documents";
    const std::string said = run({game.string(), out.string()});
    EXPECT_NE(said.find("left out of the listings, the rest listed:\n" +
                        tvt::shownPath((game / "materials" / "dangling.vmt").string()) +
                        ": a symbolic link that cannot be followed"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("wrote 3 documents into "), std::string::npos) << said;
}
#endif

TEST_F(GameCommand, AddsTheConsoleDocumentsFromADumpAndRefusesAFolderWithoutTheGamesFiles)
{
    const fs::path out = m_root / "documents";
    writeFile(m_root / "dump.txt",
              "sv_gravity                               : 800      : , sv             : Gravity\n");
    const std::string said =
        run({game.string(), out.string(), "--console", (m_root / "dump.txt").string()});
    // The dump is read first, and docgen says what it gave.
    EXPECT_TRUE(said.starts_with("read 1 row from " +
                                 tvt::shownPath((m_root / "dump.txt").string()) +
                                 "; it has no count line, so a dump cut short would not show\n"
                                 "read pack000.vpk: 1 file\n"))
        << said;
    EXPECT_EQ(entries(out).size(), 5u);
    EXPECT_EQ(documentLines(out / "cvar-list.rtf").empty(), false);

    fs::create_directories(m_root / "nothing");
    try {
        run({(m_root / "nothing").string(), out.string()});
        FAIL() << "a folder without packs was taken for a game";
    } catch (const DocgenError& error) {
        EXPECT_EQ(std::string(error.what()),
                  tvt::shownPath((m_root / "nothing").string()) +
                      ": holds none of the game's files (no pack*.vpk file, no models or "
                      "materials folder)");
    }
}

// A faulty input stops docgen game before it creates its folder or writes into one it finds.
TEST_F(GameCommand, ABadInputLeavesTheOutputFolderAsItWas)
{
    const fs::path bad = m_root / "bad.txt";
    writeFile(bad,
              "sv_gravity                               : 800      : , sv             : Gravity\n"
              "not a row\n");
    const fs::path missing = m_root / "missing.txt";
    const fs::path cut = m_root / "cut";
    writeFile(cut / "pack000.vpk",
              tvt::makePack({{"sound/a.wav", std::string(40, 'x')}}).substr(0, 20));
    struct Case {
        const char* what;
        std::vector<std::string> args; // "OUT" stands for the output folder
        std::string message;           // how the message starts
    };
    const std::vector<Case> cases = {
        {"a dump line that is not a row",
         {game.string(), "OUT", "--console", bad.string()},
         tvt::shownPath(bad.string()) + ", line 2: "},
        {"a dump that is not there",
         {game.string(), "OUT", "--console", missing.string()},
         tvt::shownPath(missing.string()) + ": no such file"},
        {"a pack cut short",
         {cut.string(), "OUT"},
         tvt::shownPath((cut / "pack000.vpk").string()) + ": the file is cut short"},
        {"--console with no file", {game.string(), "OUT", "--console"}, "--console needs a value"},
    };
    const fs::path existing = m_root / "existing";
    writeFile(existing / "model-listing.rtf", "mine");
    for (const Case& c : cases) {
        for (const fs::path& out : {m_root / "new", existing}) {
            SCOPED_TRACE(std::string(c.what) + " into " + out.string());
            std::vector<std::string> args = c.args;
            std::replace(args.begin(), args.end(), std::string("OUT"), out.string());
            try {
                run(args);
                ADD_FAILURE() << "the bad input was taken";
            } catch (const DocgenError& error) {
                EXPECT_TRUE(std::string(error.what()).starts_with(c.message)) << error.what();
            }
            EXPECT_FALSE(fs::exists(m_root / "new"));
            EXPECT_EQ(entries(existing), std::vector<std::string>{"model-listing.rtf"});
            EXPECT_EQ(readFile(existing / "model-listing.rtf"), "mine");
        }
    }
}

// The output folder and the dump are checked before a pack is read: a fault of the output folder
// is told, not that of the pack cut short that the game holds; a fault of the dump is told before
// a line of a game's packs is said.
TEST_F(GameCommand, ChecksTheOutputFolderAndTheDumpBeforeAPackIsRead)
{
    const fs::path cut = m_root / "cut";
    writeFile(cut / "pack000.vpk",
              tvt::makePack({{"sound/a.wav", std::string(40, 'x')}}).substr(0, 20));
    const fs::path file = m_root / "file.txt";
    writeFile(file, "a file");
    const fs::path dump = m_root / "dump.txt";
    writeFile(dump, "not a row\n");
    const fs::path locked = m_root / "locked";
    fs::create_directories(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
#ifdef _WIN32
    const bool permissionsHold = false; // no permission bits keep a folder's owner out
#else
    const bool permissionsHold = ::geteuid() != 0; // the superuser writes anywhere
#endif
    const struct {
        const char* what;
        std::vector<std::string> args;
        std::string message;
        bool needsPermissions = false;
    } cases[] = {
        {"a file in place of the output folder",
         {cut.string(), file.string()},
         tvt::shownPath(file.string()) + ": a file, not a folder"},
        {"an output folder to be made inside a file",
         {cut.string(), (file / "docs").string()},
         tvt::shownPath((file / "docs").string()) + ": cannot be made, as " +
             tvt::shownPath(file.string()) + " is a file, not a folder"},
        {"an output folder that may not be written into",
         {cut.string(), locked.string()},
         tvt::shownPath(locked.string()) + ": cannot be written into (" +
             std::generic_category().message(EACCES) + ")",
         true},
        {"an output folder to be made where docgen may not write",
         {cut.string(), (locked / "docs").string()},
         tvt::shownPath((locked / "docs").string()) + ": cannot be made in " +
             tvt::shownPath(locked.string()) + " (" + std::generic_category().message(EACCES) + ")",
         true},
        {"an empty output folder",
         {cut.string(), ""},
         "OUT_FOLDER is empty; name the folder to write the documents into"},
        {"a dump with a line that is not a row",
         {game.string(), (m_root / "out").string(), "--console", dump.string()},
         tvt::shownPath(dump.string()) + ", line 1: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsPermissions && !permissionsHold)
            continue;
        std::ostringstream out;
        try {
            runCommand(gameCommand(), Arguments(c.args.begin(), c.args.end()), out);
            ADD_FAILURE() << "the bad input was taken";
        } catch (const DocgenError& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with(c.message)) << error.what();
        }
        EXPECT_EQ(out.str().find("pack000.vpk"), std::string::npos) << out.str();
    }
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_FALSE(fs::exists(m_root / "out"));
}

// What docgen game writes, the program shows in place of its own documents.
TEST_F(GameCommand, TheProgramShowsTheDocumentsItWrote)
{
    const fs::path out = m_root / "documents";
    run({game.string(), out.string()});
    std::vector<std::string> problems;
    const tvt::DocumentSource documents = tvt::DocumentSource::fromFolder(out, problems);
    EXPECT_TRUE(problems.empty());

    tvt::TestDesktop desktop;
    tvt::WindowInstances windows{desktop.services(), documents};
    windows.viewer(tvt::ViewerId::ModelList).show();
    const QString text =
        static_cast<tvt::ViewerWindow*>(windows.viewer(tvt::ViewerId::ModelList).widget())
            ->Text1()
            ->toPlainText();
    EXPECT_TRUE(text.startsWith(
        QString::fromStdString(root() + "models\\character\\\t-------\t1\t0\t0\t0\n")))
        << text.left(200).toStdString();
    tvt::flushDeletes();
}

} // namespace
} // namespace docgen
