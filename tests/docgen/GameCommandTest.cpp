// docgen game on a small game folder the test builds: three packs, a loose mod and files that are
// not packs; then the program shown those documents with --documents.
#include "DocgenCommand.h"
#include "ScratchFolder.h"

#include "app/WindowInstances.h"
#include "core/WindowInstance.h"
#include "documents/DocumentSource.h"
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
#include <vector>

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
        for (const DocgenCommand& command : listingCommands()) {
            if (command.name != "game")
                continue;
            std::ostringstream out;
            command.run(Arguments(args.begin(), args.end()), out);
            return out.str();
        }
        return "no game command";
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
        said.find(
            "read pack000.vpk: 1 files\nread pack001.vpk: 2 files\nread pack010.vpk: 3 files\n"),
        std::string::npos)
        << said;
    EXPECT_NE(said.find("wrote 3 documents into " + out.string() +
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

TEST_F(GameCommand, AddsTheConsoleDocumentsFromADumpAndRefusesAFolderWithoutPacks)
{
    const fs::path out = m_root / "documents";
    writeFile(m_root / "dump.txt",
              "sv_gravity                               : 800      : , sv             : Gravity\n");
    run({game.string(), out.string(), "--console", (m_root / "dump.txt").string()});
    EXPECT_EQ(entries(out).size(), 5u);
    EXPECT_EQ(documentLines(out / "cvar-list.rtf").empty(), false);

    fs::create_directories(m_root / "nothing");
    try {
        run({(m_root / "nothing").string(), out.string()});
        FAIL() << "a folder without packs was taken for a game";
    } catch (const DocgenError& error) {
        EXPECT_EQ(std::string(error.what()),
                  (m_root / "nothing").string() + ": holds no pack*.vpk file");
    }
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
    tvt::WindowInstances windows{{desktop.messages, desktop.registry, desktop.files,
                                  desktop.processes, desktop.urls, documents}};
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
