// What of a game is watched while it is shown: found as the game is, on the loader's thread.
#include "app/GameWatchList.h"

#include "docgen/ScratchFolder.h"
#include "platform/Utf8Path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace tvt {
namespace {

namespace fs = std::filesystem;
using docgen::writeFile;

class GameWatchListTest : public docgen::ScratchFolder {
protected:
    GameWatchListTest() : ScratchFolder("tvt-game-watch-") {}

    // The paths relative to the scratch folder, "/" between names, sorted.
    std::vector<std::string> relative(const std::vector<fs::path>& paths) const
    {
        std::vector<std::string> names;
        for (const fs::path& path : paths) {
            names.push_back(utf8Path(path.lexically_relative(m_root)));
            std::replace(names.back().begin(), names.back().end(), '\\', '/');
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

// The game folder, its packs, and its loose folders in any letter case with every folder and
// file under them; nothing else of the folder, and a folder a link leads back to only once.
TEST_F(GameWatchListTest, HoldsThePacksTheLooseFoldersAndEverythingUnderThem)
{
    const fs::path game = m_root / pathFromUtf8("Spiel \xc3\xb6");
    writeFile(game / "pack000.vpk", "p");
    writeFile(game / "PACK001.VPK", "p");
    writeFile(game / "readme.txt", "not a pack");
    writeFile(game / "Models/sub/a.mdl", "a");
    writeFile(game / "materials/x/y/b.vmt", "b");
    writeFile(game / "sound/c.wav", "not loose: the game reads no sound folder");
    writeFile(m_root / "dump.txt", "cvars");
    std::error_code linked;
    fs::create_directory_symlink(game / "materials/x", game / "materials/x/y/back", linked);

    const GameWatchList list = gameWatchList({game, m_root / "dump.txt"});
    const std::string g = utf8Path(game.filename()) + "/";
    EXPECT_EQ(relative(list.folders),
              (std::vector<std::string>{g.substr(0, g.size() - 1), g + "Models", g + "Models/sub",
                                        g + "materials", g + "materials/x", g + "materials/x/y"}))
        << (linked ? "no link made: " + linked.message() : "the link back walked once");
    EXPECT_EQ(relative(list.inputs),
              (std::vector<std::string>{g + "PACK001.VPK", g + "pack000.vpk", "dump.txt"}));
    EXPECT_EQ(relative(list.looseFiles),
              (std::vector<std::string>{g + "Models/sub/a.mdl", g + "materials/x/y/b.vmt"}));
}

// What is not there yet is watched for in the folder it would be in, so that its coming is seen.
TEST_F(GameWatchListTest, WatchesForAGameFolderOrADumpThatIsNotThereInTheFolderAbove)
{
    fs::create_directories(m_root / "games");
    const GameWatchList list =
        gameWatchList({m_root / "games" / "coming", m_root / "dumps" / "later.txt"});
    EXPECT_EQ(relative(list.folders), (std::vector<std::string>{"games"}))
        << "no folder of the dump either: there is none to watch";
    EXPECT_TRUE(list.inputs.empty());
    EXPECT_TRUE(list.looseFiles.empty());

    const GameWatchList dumpOnly = gameWatchList({{}, m_root / "games" / "later.txt"});
    EXPECT_EQ(relative(dumpOnly.folders), (std::vector<std::string>{"games"}));
}

// A pack written a moment ago may still be being copied; one written long ago, or stamped with a
// time to come (a clock set otherwise), is not.
TEST_F(GameWatchListTest, AFileWrittenWithinTheQuietIsStillBeingWritten)
{
    using namespace std::chrono_literals;
    const fs::path pack = m_root / "pack000.vpk";
    writeFile(pack, "p");
    struct Case {
        const char* what;
        fs::file_time_type::duration age; // before now; negative is to come
        bool writing;
    };
    const fs::file_time_type now = fs::file_time_type::clock::now();
    for (const Case& c : {Case{"just now", 0s, true}, Case{"ten seconds ago", 10s, false},
                          Case{"an hour to come", -1h, false}}) {
        fs::last_write_time(pack, now - c.age);
        EXPECT_EQ(writtenWithin({m_root / "gone.vpk", pack}, 2s), c.writing) << c.what;
    }
    EXPECT_FALSE(writtenWithin({m_root / "gone.vpk"}, 2s)) << "a file not there is not written";
}

} // namespace
} // namespace tvt
