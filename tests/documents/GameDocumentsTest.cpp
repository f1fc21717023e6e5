// A game folder read into its documents in memory: the packs in name order, the loose mods over
// them, each faulty input named with the documents it costs, and the reading told and stopped.
#include "documents/GameDocuments.h"

#include "docgen/ScratchFolder.h"
#include "documents/EntryTree.h"
#include "documents/ListingDocuments.h"
#include "documents/PackListing.h"
#include "documents/QuotedField.h"
#include "documents/StoredFormReader.h"
#include "platform/Utf8Path.h"
#include "support/TestPacks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

namespace tvt {
namespace {

// A path as the messages name it.
std::string shownIn(const std::filesystem::path& path) { return shownPath(utf8Path(path)); }

namespace fs = std::filesystem;
using docgen::writeFile;

constexpr const char* kListings = "the model, character and pack listings";
constexpr const char* kConsoleLists = "the cvar and command lists";
constexpr const char* kGoodDump =
    "sv_gravity                               : 800      : , sv             : Gravity\n"
    "quit                                     : cmd      :                  : Leaves the game\n";

// The lines of a built document, or none (and a failure) when it was not built or is unreadable.
std::vector<std::string> rows(const GameDocuments& game, DocumentId id)
{
    const std::optional<std::string>& form = game.storedForm(id);
    if (!form) {
        ADD_FAILURE() << "document " << static_cast<int>(id) << " was not built";
        return {};
    }
    const StoredFormReadResult read = readStoredForm(*form);
    EXPECT_TRUE(read.ok()) << read.error;
    std::vector<std::string> lines;
    for (const DocumentLine& line : read.lines)
        lines.push_back(line.text);
    return lines;
}

bool holds(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Which of the five game documents were built.
std::vector<DocumentId> built(const GameDocuments& game)
{
    std::vector<DocumentId> ids;
    for (const DocumentId id :
         {DocumentId::CharacterListing, DocumentId::ModelListing, DocumentId::PackListing,
          DocumentId::CvarList, DocumentId::CommandList, DocumentId::Help})
        if (game.storedForm(id))
            ids.push_back(id);
    return ids;
}

const std::vector<DocumentId> kListingIds = {DocumentId::CharacterListing, DocumentId::ModelListing,
                                             DocumentId::PackListing};
const std::vector<DocumentId> kConsoleIds = {DocumentId::CvarList, DocumentId::CommandList};

class GameDocumentsTest : public docgen::ScratchFolder {
protected:
    GameDocumentsTest() : ScratchFolder("tvt-game-documents-") {}

    void SetUp() override
    {
        ScratchFolder::SetUp();
        game = m_root / "game";
    }

    // Three packs (the third's copies over the second's), a mod installed loose over both, and
    // files beside them that are not packs.
    void writeGame(const fs::path& folder) const
    {
        writeFile(folder / "pack000.vpk", makePack({{"sound/a.wav", "aa"}}));
        writeFile(folder / "pack001.vpk",
                  makePack({{"models/character/npc/guard.mdl", "12345"},
                            {"materials/models/character/npc/guard.vmt", "x"}}));
        writeFile(folder / "pack010.vpk",
                  makePack({{"models/character/npc/guard.mdl", "1234567"},
                            {"materials/models/character/npc/guard.vmt", "123456789"},
                            {"materials\\models\\character\\pc\\f.vmt", "yy"}}));
        writeFile(folder / "models" / "character" / "npc" / "guard.mdl", "mod");
        writeFile(folder / "materials" / "models" / "character" / "mod" / "new.vmt", "zzzz");
        fs::create_directories(folder / "materials" / "sprites"); // an empty folder: no file
        writeFile(folder / "readme.txt", "not a pack");
        writeFile(folder / "pack.txt", "not a pack either");
    }

    // The folder as the rows name it, "\" between names and at the end.
    static std::string rowRoot(const fs::path& folder)
    {
        std::string path = utf8Path(fs::absolute(folder).lexically_normal());
        std::replace(path.begin(), path.end(), '/', '\\');
        return path.back() == '\\' ? path : path + "\\";
    }

    static std::vector<fs::path> tree(const fs::path& folder)
    {
        std::vector<fs::path> paths;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            paths.push_back(entry.path());
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    fs::path game;
};

TEST_F(GameDocumentsTest, BuildsTheListingsFromThePacksWithLaterPacksAndLooseFilesWinning)
{
    writeGame(game);
    const std::vector<fs::path> before = tree(game);
    const GameDocuments read = readGameDocuments({game, std::nullopt});

    EXPECT_TRUE(read.problems.empty()) << read.problems.front().what;
    EXPECT_EQ(built(read), kListingIds); // no dump, no console lists; never the help
    EXPECT_EQ(read.packs, 3u);
    EXPECT_EQ(read.packedFiles, 6u);
    EXPECT_EQ(read.looseFiles, 2u);
    EXPECT_EQ(tree(game), before); // nothing written

    // guard.mdl: the loose copy (3 bytes) over both packs' (5, then 7).
    const std::string models = rowRoot(game) + "models\\character\\";
    EXPECT_EQ(rows(read, DocumentId::ModelListing),
              (std::vector<std::string>{models + "\t-------\t1\t0\t0\t0",
                                        models + "npc\\\t-------\t0\t1\t3\t3", "guard.mdl",
                                        models + "npc\\\t-------\t0\t1\t3\t3",
                                        models + "\t-------\t1\t1\t3\t3", ""}));
    // guard.vmt: the later pack's copy (9 bytes) over the earlier one's (1).
    const std::string materials = rowRoot(game) + "materials\\models\\character\\";
    const std::vector<std::string> characters = rows(read, DocumentId::CharacterListing);
    EXPECT_TRUE(holds(characters, materials + "npc\\\t-------\t0\t1\t9\t9"));
    EXPECT_TRUE(holds(characters, "new.vmt"));
    EXPECT_TRUE(holds(characters, materials + "\t-------\t3\t3\t15\t15"));

    // Each pack's section lists its own tree, not the combined one.
    const std::vector<std::string> packs = rows(read, DocumentId::PackListing);
    std::vector<std::string> titles;
    std::copy_if(packs.begin(), packs.end(), std::back_inserter(titles),
                 [](const std::string& line) { return line.ends_with(" filelist"); });
    EXPECT_EQ(titles, (std::vector<std::string>{"pack000.vpk filelist", "pack001.vpk filelist",
                                                "pack010.vpk filelist"}));
    EXPECT_TRUE(holds(packs, "FOLDER\t" + models + "npc\\\t-------\t0\t1\t5\t5"));
    EXPECT_TRUE(holds(packs, "FOLDER\t" + models + "npc\\\t-------\t0\t1\t7\t7"));
}

TEST_F(GameDocumentsTest, AFaultyGameNamesWhatIsWrongAndBuildsNoListing)
{
    const fs::path pack000 = game / "pack000.vpk";
    const fs::path pack001 = game / "pack001.vpk";
    const std::string goodPack = makePack({{"sound/a.wav", "aa"}});
    struct Case {
        const char* what;
        std::function<void()> make;
        std::string problem;
    };
    const std::vector<Case> cases = {
        // The last 9 bytes are data: they claim 0x78787878 entries at byte 0x78787878.
        {"a pack cut short",
         [&] {
             writeFile(pack000, goodPack);
             writeFile(pack001, makePack({{"sound/b.wav", std::string(40, 'x')}}).substr(0, 20));
         },
         shownIn(pack001) +
             ": the file is cut short, or is not a pack of this kind: it has 20 bytes, but its closing count and offset claim a directory of 2,021,161,080 entries at byte 2,021,161,080, which needs at least 26,275,094,049 bytes"},
        {"a file in one pack, a folder in the next",
         [&] {
             writeFile(pack000, makePack({{"models/character/npc", "x"}}));
             writeFile(pack001, makePack({{"models/character/npc/guard.mdl", "12345"}}));
         },
         shownIn(pack001) +
             ": \"models/character/npc\" is a file (in pack000.vpk) and a folder here"},
        {"a folder in a pack, a loose file",
         [&] {
             writeFile(pack000, makePack({{"materials/models/character/pc/f.vmt", "yy"}}));
             writeFile(game / "materials" / "models" / "character" / "pc", "loose");
         },
         shownIn(game / "materials") +
             ": \"materials/models/character/pc\" is a folder (in pack000.vpk) and a file here"},
        {"a file in a pack, a loose folder",
         [&] {
             writeFile(pack000, makePack({{"models/character/npc", "x"}}));
             writeFile(game / "models" / "character" / "npc" / "guard.mdl", "mod");
         },
         shownIn(game / "models") +
             ": \"models/character/npc\" is a file (in pack000.vpk) and a folder here"},
#ifndef _WIN32 // no FIFO a test can make on Windows
        // Opened, it would wait for a writer for ever.
        {"a FIFO of a pack's name",
         [&] {
             writeFile(pack000, goodPack);
             ASSERT_EQ(::mkfifo(pack001.c_str(), 0600), 0);
         },
         shownIn(pack001) + ": not a regular file, so not a pack"},
        // A device node of its own (the one /dev/full is); only the superuser can make one, and
        // elsewhere the case makes a FIFO again.
        {"a device of a pack's name",
         [&] {
             writeFile(pack000, goodPack);
             if (::mknod(pack001.c_str(), S_IFCHR | 0600, makedev(1, 7)) != 0) {
                 ASSERT_EQ(::mkfifo(pack001.c_str(), 0600), 0);
             }
         },
         shownIn(pack001) + ": not a regular file, so not a pack"},
#endif
        {"a folder of a pack's name",
         [&] {
             writeFile(pack000, goodPack);
             fs::create_directories(game / "pack002.vpk");
         },
         shownIn(game / "pack002.vpk") + ": not a regular file, so not a pack"},
        {"loose files and no pack",
         [&] { writeFile(game / "models" / "character" / "a.mdl", "mod"); },
         shownIn(game) + ": holds no pack*.vpk file"},
        {"an empty folder", [&] { fs::create_directories(game); },
         shownIn(game) +
             ": holds none of the game's files (no pack*.vpk file, no models or materials folder)"},
        {"no folder at all", [] {}, shownIn(game) + ": no such folder"},
        {"a file for the folder", [&] { writeFile(game, goodPack); },
         shownIn(game) + ": not a folder"},
#ifndef _WIN32
        // What cannot be looked at (here a link to itself; a folder the user may not enter
        // alike) is not said to be a file.
        {"a link to itself for the folder", [&] { fs::create_symlink(game, game); },
         shownIn(game) + ": cannot be read (" + std::generic_category().message(ELOOP) + ")"},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(game);
        c.make();
        const GameDocuments read = readGameDocuments({game, std::nullopt});
        EXPECT_TRUE(built(read).empty());
        ASSERT_EQ(read.problems.size(), 1u);
        EXPECT_EQ(read.problems[0].documents, kListings);
        EXPECT_EQ(read.problems[0].what, c.problem);
    }
}

// What a game gives, as given, is what its read builds, and what the program's windows wait for.
TEST_F(GameDocumentsTest, TheDocumentsAGameGivesAreTheOnesItsReadBuilds)
{
    const fs::path dump = m_root / "dump.txt";
    writeGame(game);
    writeFile(dump, kGoodDump);
    std::vector<DocumentId> all = kListingIds;
    all.insert(all.end(), kConsoleIds.begin(), kConsoleIds.end());
    struct Case {
        const char* what;
        GameInput input;
        std::vector<DocumentId> gives;
    };
    const Case cases[] = {
        {"a folder and a dump", {game, dump}, all},
        {"a folder alone", {game, std::nullopt}, kListingIds},
        {"a dump alone", {{}, dump}, kConsoleIds},
        {"nothing", {{}, std::nullopt}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<DocumentId> gives;
        for (const DocumentId id :
             {DocumentId::CharacterListing, DocumentId::ModelListing, DocumentId::PackListing,
              DocumentId::CvarList, DocumentId::CommandList, DocumentId::Help})
            if (gameGives(c.input, id))
                gives.push_back(id);
        EXPECT_EQ(gives, c.gives);
        EXPECT_EQ(built(readGameDocuments(c.input)), c.gives);
    }
}

TEST_F(GameDocumentsTest, TheConsoleDumpAndTheGameFolderFailApart)
{
    const fs::path dump = m_root / "dump.txt";
    const fs::path cutGame = m_root / "cut";
    writeGame(game);
    writeGame(cutGame);
    writeFile(cutGame / "pack001.vpk", makePack({{"sound/b.wav", "bb"}}).substr(0, 20));
    struct Case {
        const char* what;
        fs::path folder;
        std::string dumpText; // none: no dump file
        std::vector<DocumentId> built;
        std::string problemDocuments;
        std::string problemStart; // "": no problem
    };
    std::vector<DocumentId> all = kListingIds;
    all.insert(all.end(), kConsoleIds.begin(), kConsoleIds.end());
    const std::vector<Case> cases = {
        {"a good game and dump", game, kGoodDump, all, "", ""},
        {"a dump line that is not a row", game, std::string(kGoodDump) + "this is not a row\n",
         kListingIds, kConsoleLists, shownIn(dump) + ", line 3: "},
        {"no dump file", game, "", kListingIds, kConsoleLists, shownIn(dump) + ": no such file"},
        {"a pack cut short", cutGame, kGoodDump, kConsoleIds, kListings,
         shownIn(cutGame / "pack001.vpk") + ": the file is cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(dump);
        if (!c.dumpText.empty())
            writeFile(dump, c.dumpText);
        const GameDocuments read = readGameDocuments({c.folder, dump});
        EXPECT_EQ(built(read), c.built);
        if (c.problemStart.empty()) {
            EXPECT_TRUE(read.problems.empty()) << read.problems.front().what;
            continue;
        }
        ASSERT_EQ(read.problems.size(), 1u);
        EXPECT_EQ(read.problems[0].documents, c.problemDocuments);
        EXPECT_TRUE(read.problems[0].what.starts_with(c.problemStart)) << read.problems[0].what;
    }
    // The command list holds the dump's command, the cvar list its variable too.
    const GameDocuments read = readGameDocuments({game, dump});
    const auto listsRow = [](const std::vector<std::string>& lines, const std::string& name) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.starts_with(name + " "); });
    };
    EXPECT_TRUE(listsRow(rows(read, DocumentId::CommandList), "quit"));
    EXPECT_FALSE(listsRow(rows(read, DocumentId::CommandList), "sv_gravity"));
    EXPECT_TRUE(listsRow(rows(read, DocumentId::CvarList), "sv_gravity"));
}

// The rows carry the folder's own letters as UTF-8, whatever the system's code page.
TEST_F(GameDocumentsTest, AFolderNamedBeyondAsciiIsNamedInUtf8)
{
    const std::string name =
        "Mein Spiel D\xc3\xb6"
        "cs \xd0\x98\xd0\xb3\xd1\x80\xd0\xb0 \xe3\x82\xb2\xe3\x83\xbc\xe3\x83\xa0"; // Döcs, Игра,
                                                                                    // ゲーム
    const fs::path folder = m_root / pathFromUtf8(name);
    writeGame(folder);
    const GameDocuments read = readGameDocuments({folder, std::nullopt});
    ASSERT_TRUE(read.problems.empty()) << read.problems.front().what;
    const std::vector<std::string> models = rows(read, DocumentId::ModelListing);
    ASSERT_FALSE(models.empty());
    EXPECT_EQ(models.front(),
              rowRoot(m_root) + name + "\\models\\character\\\t-------\t1\t0\t0\t0");

    fs::remove_all(folder / "pack010.vpk");
    fs::create_directory(folder / "pack010.vpk");
    const GameDocuments faulty = readGameDocuments({folder, std::nullopt});
    ASSERT_EQ(faulty.problems.size(), 1u);
    EXPECT_EQ(faulty.problems[0].what,
              shownIn(folder / "pack010.vpk") + ": not a regular file, so not a pack");
    EXPECT_NE(faulty.problems[0].what.find(name.substr(name.find("Spiel"))), std::string::npos);
}

TEST_F(GameDocumentsTest, TheObserverIsToldOfEachPackThenEachLooseFolder)
{
    writeGame(game);
    std::vector<std::string> told;
    readGameDocuments({game, std::nullopt}, [&](const GameReadProgress& step) {
        told.push_back(std::to_string(step.done) + "/" + std::to_string(step.steps) + " " +
                       step.read + (step.looseFolder ? " (loose)" : "") + ": " +
                       std::to_string(step.files));
    });
    EXPECT_EQ(told, (std::vector<std::string>{"1/5 pack000.vpk: 1", "2/5 pack001.vpk: 2",
                                              "3/5 pack010.vpk: 3", "4/5 models (loose): 1",
                                              "5/5 materials (loose): 1"}));
}

TEST_F(GameDocumentsTest, StopEndsReadingWithGameReadStopped)
{
    writeGame(game);
    for (const bool stopAtOnce : {true, false}) {
        SCOPED_TRACE(stopAtOnce ? "stopped before reading" : "stopped after the first pack");
        std::atomic<bool> stop = stopAtOnce;
        std::size_t steps = 0;
        const auto observer = [&](const GameReadProgress&) {
            ++steps;
            stop = true;
        };
        EXPECT_THROW(readGameDocuments({game, std::nullopt}, observer, &stop), GameReadStopped);
        EXPECT_EQ(steps, stopAtOnce ? 0u : 1u);
    }
}

} // namespace
} // namespace tvt

namespace tvt {
namespace {

// The game finds its files whatever their letter case: a path spelt otherwise in another pack or
// on disk is the same path, and takes the spelling of its first copy.
TEST_F(GameDocumentsTest, FindsTheGamesFilesWhateverTheirLetterCase)
{
    writeFile(game / "pack000.vpk",
              makePack({{"Models/Character/NPC/ZZ_guard.mdl", "1234"},
                        {"materials/models/character/pc/Tremere.vmt", "pack"}}));
    writeFile(game / "pack001.vpk", makePack({{"models/character/npc/zz_guard.mdl", "123456"}}));
    writeFile(game / "Materials" / "Models" / "character" / "PC" / "tremere.vmt", "loose");
    const GameDocuments read = readGameDocuments({game, std::nullopt});
    ASSERT_TRUE(read.problems.empty()) << read.problems.front().what;
    EXPECT_EQ(read.looseFiles, 1u);

    const std::vector<std::string> models = rows(read, DocumentId::ModelListing);
    const std::string root = rowRoot(game);
    EXPECT_EQ(models.front(), root + "models\\character\\\t-------\t1\t0\t0\t0");
    EXPECT_TRUE(holds(models, root + "models\\character\\NPC\\\t-------\t0\t1\t6\t6"));
    EXPECT_EQ(std::count(models.begin(), models.end(), "ZZ_guard.mdl"), 1);
    EXPECT_FALSE(holds(models, "zz_guard.mdl"));
    const std::vector<std::string> characters = rows(read, DocumentId::CharacterListing);
    EXPECT_TRUE(
        holds(characters, root + "materials\\models\\character\\pc\\\t-------\t0\t1\t5\t5"));
    EXPECT_TRUE(holds(characters, "Tremere.vmt"));

    // Each path once, its copies in the order read, the loose one winning; the loose copy is
    // found on disk as the disk spells it, so its bytes are compared.
    ASSERT_TRUE(read.copies);
    const FileCopies guard = read.copies->copiesOf("models/character/npc/zz_guard.mdl");
    ASSERT_EQ(guard.copies.size(), 2u);
    EXPECT_EQ(guard.copies[1].source, "pack001.vpk");
    EXPECT_EQ(guard.comparison, CopyComparison::Differs);
    const std::vector<FileIndex::Override> held = read.copies->overrides();
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[0].path, "materials/models/character/pc/Tremere.vmt");
    EXPECT_EQ(held[0].copies.copies.back().source, std::string(kLooseSource));
    EXPECT_EQ(held[0].copies.comparison, CopyComparison::Differs);
    EXPECT_EQ(held[1].path, "Models/Character/NPC/ZZ_guard.mdl");
}

#ifndef _WIN32 // links and FIFOs as a test makes them here
// A mod installed as a link to its folder is read through the link; a link round in a loop, one
// that leads nowhere and a FIFO are named, and the rest still listed.
TEST_F(GameDocumentsTest, ReadsLooseFoldersThroughLinksAndNamesWhatItCannotRead)
{
    writeFile(game / "pack000.vpk", makePack({{"sound/a.wav", "aa"}}));
    const fs::path mod = m_root / "mods" / "Łódź mod";
    writeFile(mod / "npc" / "guard.vmt", "mod");
    const fs::path character = game / "materials" / "models" / "character";
    fs::create_directories(character);
    fs::create_directory_symlink(mod, character / "linked");
    fs::create_directory_symlink(character, character / "round");
    fs::create_symlink(m_root / "nowhere", character / "dangling");
    ASSERT_EQ(::mkfifo((character / "pipe").c_str(), 0600), 0);
    const GameDocuments read = readGameDocuments({game, std::nullopt});
    EXPECT_EQ(read.looseFiles, 1u);
    EXPECT_TRUE(holds(rows(read, DocumentId::CharacterListing), "guard.vmt"));
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_EQ(read.problems[0].documents, "");
    const std::string& what = read.problems[0].what;
    EXPECT_NE(what.find(shownIn(character / "round") + ": a symbolic link back to "),
              std::string::npos)
        << what;
    EXPECT_NE(what.find(shownIn(character / "dangling") + ": a symbolic link that cannot be"),
              std::string::npos)
        << what;
    EXPECT_NE(what.find(shownIn(character / "pipe") + ": not a regular file or folder"),
              std::string::npos)
        << what;
}
#endif

#ifndef _WIN32 // no such name can be made on Windows
// A hostile loose name is quoted with its control characters shown, so that it cannot break the
// message in two nor reach a terminal as an escape sequence.
TEST_F(GameDocumentsTest, QuotesAHostileLooseNameWithItsControlCharactersShown)
{
    writeFile(game / "pack000.vpk", makePack({{"sound/a.wav", "aa"}}));
    writeFile(game / "materials" / "bad\nname\x1b.vmt", "x");
    const GameDocuments read = readGameDocuments({game, std::nullopt});
    ASSERT_EQ(read.problems.size(), 1u);
    const std::string& what = read.problems[0].what;
    EXPECT_EQ(what.find_first_of("\n\x1b"), std::string::npos) << what;
    EXPECT_NE(what.find("bad\\x0aname\\x1b.vmt"), std::string::npos) << what;
    EXPECT_LE(what.size(), 200u) << what;
}
#endif

} // namespace
} // namespace tvt

namespace tvt {
namespace {

// A pack of a few MiB whose folders go hundreds deep would list in gigabytes, every row naming
// its whole path: its listings are refused before they are built, naming the game, and the
// documents that fit are built all the same.
TEST_F(GameDocumentsTest, RefusesAListingPastTheLargestDocumentBeforeBuildingIt)
{
    std::vector<StoredFile> files;
    for (int chain = 0; chain < 600; ++chain) {
        std::string path = "materials/models/character/c" + std::to_string(chain);
        for (int depth = 0; depth < 240; ++depth)
            path += "/folder" + std::to_string(depth % 10);
        files.push_back({path + "/x.vmt", "x"});
    }
    files.push_back({"models/character/npc/guard.mdl", "12345"});
    writeFile(game / "pack000.vpk", makePack(files));
    const GameDocuments read = readGameDocuments({game, std::nullopt});
    EXPECT_EQ(built(read), std::vector<DocumentId>{DocumentId::ModelListing});
    ASSERT_EQ(read.problems.size(), 2u);
    for (const GameDocuments::Problem& problem : read.problems) {
        EXPECT_TRUE(problem.what.starts_with(shownIn(game) + ": the listing would take at least "))
            << problem.what;
        EXPECT_NE(problem.what.find("past the 256 MiB a document may hold (its folders go 24"),
                  std::string::npos)
            << problem.what;
    }
    EXPECT_EQ(read.problems[0].documents, "the character listing");
    EXPECT_EQ(read.problems[1].documents, "the pack listing");
}

} // namespace
} // namespace tvt

namespace tvt {
namespace {

// Given the folder the game lies in, or the game's materials folder, the message names the
// folder that holds the packs.
TEST_F(GameDocumentsTest, AFolderWithoutPacksNamesTheFolderThatHoldsThem)
{
    writeGame(game);
    const struct {
        fs::path given;
        std::string said;
    } cases[] = {
        {m_root, shownIn(m_root) +
                     ": holds none of the game's files (no pack*.vpk file, no models "
                     "or materials folder); the folder inside it, " +
                     shownIn(game) + ", holds 3 packs: give that folder"},
        {game / "materials", shownIn(game / "materials") +
                                 ": holds no pack*.vpk file; the folder above it, " +
                                 shownIn(game) + ", holds 3 packs: give that folder"},
    };
    for (const auto& c : cases) {
        const GameDocuments read = readGameDocuments({c.given, std::nullopt});
        ASSERT_EQ(read.problems.size(), 1u) << utf8Path(c.given);
        EXPECT_EQ(read.problems[0].what, c.said);
    }
}

} // namespace
} // namespace tvt

namespace tvt {
namespace {

// The packs read side by side and merged in the game's order give the same listings, byte for
// byte, and the same winners as every path put in one after the other, pack by pack, then the
// loose files.
TEST_F(GameDocumentsTest, ThePacksReadSideBySideGiveWhatOneAfterTheOtherGives)
{
    struct Case {
        const char* what;
        std::vector<std::vector<StoredFile>> packs;
        std::vector<StoredFile> loose;                            // under the game's folder
        std::vector<std::pair<std::string, std::string>> winners; // path, the copy the game gets
    };
    const std::string npc = "models/character/npc/";
    const std::string pc = "materials/models/character/pc/";
    const Case cases[] = {
        {"a later pack's copy over an earlier one's, and a pack between holding neither",
         {{{npc + "guard.mdl", "1"}, {npc + "cop.mdl", "22"}},
          {{"sound/a.wav", "a"}},
          {{npc + "guard.mdl", "333"}},
          {}},
         {},
         {{npc + "guard.mdl", "pack002.vpk"}, {npc + "cop.mdl", "pack000.vpk"}}},
        {"copies spelt in other cases, folders and files, and a loose one over both",
         {{{"Models/Character/NPC/Guard.mdl", "1"}, {pc + "f.vmt", "1"}},
          {{npc + "guard.MDL", "22"}, {"MATERIALS/models/character/PC/F.vmt", "22"}}},
         {{"models/character/NPC/GUARD.mdl", "loose"}},
         {{npc + "guard.mdl", "loose"}, {pc + "f.vmt", "pack001.vpk"}}},
        {"a later pack adding folders deep below an earlier one's and beside them",
         {{{npc + "a/b/c.mdl", "1"}, {pc + "x.vmt", "1"}},
          {{npc + "a/b/d/e.mdl", "22"}, {npc + "a/z.mdl", "22"}, {pc + "y/x.vmt", "22"}}},
         {{pc + "y/z.vmt", "333"}},
         {{npc + "a/b/c.mdl", "pack000.vpk"}, {pc + "y/z.vmt", "loose"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(game);
        EntryTree oneByOne([](std::size_t) { return std::string(); }, "in entry", {},
                           LetterCase::Ignored);
        std::size_t number = 0;
        std::vector<NamedPack> packs; // each pack's own tree, for the pack listing
        for (std::size_t i = 0; i < c.packs.size(); ++i) {
            const std::string name = "pack00" + std::to_string(i) + ".vpk";
            writeFile(game / name, makePack(c.packs[i]));
            EntryTree own([](std::size_t) { return std::string(); }, "in entry");
            for (const StoredFile& file : c.packs[i]) {
                oneByOne.addOrReplace(file.path, file.data.size(), ++number);
                own.add(file.path, file.data.size(), false, number);
            }
            packs.push_back({name, own.finish()});
        }
        for (const StoredFile& file : c.loose) {
            writeFile(game / pathFromUtf8(file.path), file.data);
            oneByOne.addOrReplace(file.path, file.data.size(), ++number);
        }
        const FolderTree expected = oneByOne.finish();
        const GameDocuments read = readGameDocuments({game, std::nullopt});
        ASSERT_TRUE(read.problems.empty()) << read.problems.front().what;
        const std::string root = rowRoot(game);
        const FolderTree none;
        EXPECT_EQ(read.storedForm(DocumentId::ModelListing),
                  modelListingDocument(
                      expected.find("models/character", LetterCase::Ignored).value_or(none.root()),
                      StoredBlankLines::Drop, root + "models\\character\\")
                      .bytes);
        EXPECT_EQ(read.storedForm(DocumentId::CharacterListing),
                  characterListingDocument(
                      expected.find("materials/models/character", LetterCase::Ignored)
                          .value_or(none.root()),
                      root + "materials\\models\\character\\")
                      .bytes);
        // Each pack's section written beside the merges, as the listing written in one go.
        EXPECT_EQ(read.storedForm(DocumentId::PackListing), userPackListing(packs, root).bytes);
        // Built as the texts the program shows: what the stored forms read as.
        GameInput asText{game, std::nullopt};
        asText.listingsAs = BuiltAs::Text;
        const GameDocuments texts = readGameDocuments(asText);
        ASSERT_TRUE(texts.problems.empty()) << texts.problems.front().what;
        for (const DocumentId id :
             {DocumentId::ModelListing, DocumentId::CharacterListing, DocumentId::PackListing}) {
            const std::size_t i = static_cast<std::size_t>(id);
            ASSERT_TRUE(read.storedForms[i] && texts.texts[i] && !texts.storedForms[i]);
            DocumentText decoded;
            ASSERT_EQ(readStoredFormText(*read.storedForms[i], decoded.text, decoded.lineStarts),
                      "");
            EXPECT_EQ(texts.texts[i]->text, decoded.text);
            EXPECT_EQ(texts.texts[i]->lineStarts, decoded.lineStarts);
        }
        ASSERT_TRUE(read.copies);
        for (const auto& [path, winner] : c.winners) {
            const FileCopies copies = read.copies->copiesOf(path);
            ASSERT_FALSE(copies.copies.empty()) << path;
            EXPECT_EQ(copies.copies.back().source, winner) << path;
        }
    }
}

} // namespace
} // namespace tvt
