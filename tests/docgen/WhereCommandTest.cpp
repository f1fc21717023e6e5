// docgen where and docgen overrides on a small game folder the test builds: a loose file over a
// pack's with other bytes, the same bytes in two packs, two packs' copies of one size with other
// bytes, and names in several scripts; and what either says to a folder it cannot read.
#include "DocgenProgram.h"
#include "ScratchFolder.h"

#include "documents/QuotedField.h"
#include "platform/Utf8Path.h"
#include "support/TestPacks.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace docgen {
namespace {

namespace fs = std::filesystem;

const std::string kHeader = "path\tcopy\tsize\tgame gets\tcopies";

// The rows of the game below, as a modder reads them off the listings and the packs.
const std::string kTremereF = "materials\\models\\character\\pc\\female\\tremere\\tremere_f.vmt";
const std::string kWitch = "materials\\models\\character\\pc\\köln\\ведьма_魔女.vmt";
const std::string kVentrue = "models\\character\\ventrue.mdl";
const std::string kGuard = "models\\character\\npc\\guard.mdl";
const std::string kElder = "models\\character\\pc\\Tremere_Elder.mdl\tpack001.vpk\t5\tyes\tsingle";
const std::string kFemale =
    "models\\character\\pc\\tremere_female.mdl\tpack001.vpk\t1\tyes\tsingle";
const std::vector<std::string> kTremereFRows = {kTremereF + "\tpack000.vpk\t5\t\tdiffers",
                                                kTremereF + "\tloose\t6\tyes\tdiffers"};
const std::vector<std::string> kWitchRows = {kWitch + "\tpack001.vpk\t3\t\tidentical",
                                             kWitch + "\tloose\t3\tyes\tidentical"};
const std::vector<std::string> kVentrueRows = {kVentrue + "\tpack000.vpk\t7\t\tidentical",
                                               kVentrue + "\tpack001.vpk\t7\tyes\tidentical"};
const std::vector<std::string> kGuardRows = {kGuard + "\tpack000.vpk\t5\t\tdiffers",
                                             kGuard + "\tpack001.vpk\t5\tyes\tdiffers"};

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const std::vector<std::string>& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

struct Ran {
    int status = -1;
    std::string out;
    std::string err;
};

// Through docgen's own command line, so that the table reaches out as a terminal gets it.
Ran docgen(const std::vector<std::string>& args)
{
    std::ostringstream out;
    std::ostringstream err;
    Ran ran;
    ran.status = runDocgen(Arguments(args.begin(), args.end()), out, err);
    ran.out = out.str();
    ran.err = err.str();
    return ran;
}

// What a table command prints: the header, then the rows.
std::string table(const std::vector<std::string>& rows)
{
    std::string text = kHeader + "\n";
    for (const std::string& row : rows)
        text += row + "\n";
    return text;
}

class WhereCommand : public ScratchFolder {
protected:
    WhereCommand() : ScratchFolder("docgen-where-") {}

    void SetUp() override
    {
        ScratchFolder::SetUp();
        game = m_root / tvt::pathFromUtf8("игра ö 遊戲");
        writeFile(
            game / "pack000.vpk",
            tvt::makePack({{"materials/models/character/pc/female/tremere/tremere_f.vmt", "pack0"},
                           {"models/character/ventrue.mdl", "ventrue"},
                           {"models/character/npc/guard.mdl", "12345"}}));
        writeFile(game / "pack001.vpk",
                  tvt::makePack({{"models\\character\\ventrue.mdl", "ventrue"},
                                 {"models/character/npc/guard.mdl", "54321"},
                                 {"models/character/pc/tremere_female.mdl", "m"},
                                 {"models/character/pc/Tremere_Elder.mdl", "elder"},
                                 {"materials/models/character/pc/köln/ведьма_魔女.vmt", "abc"}}));
        writeFile(
            game / tvt::pathFromUtf8("materials/models/character/pc/female/tremere/tremere_f.vmt"),
            "loose!");
        writeFile(game / tvt::pathFromUtf8("materials/models/character/pc/köln/ведьма_魔女.vmt"),
                  "abc");
    }

    std::string gameArgument() const { return tvt::utf8Path(game); }

    fs::path game;
};

TEST_F(WhereCommand, PrintsEveryCopyOfTheFilesWhosePathsHoldTheTextAndOfEveryOverride)
{
    struct Case {
        std::vector<std::string> args; // after the game folder
        std::vector<std::string> rows;
    };
    const std::vector<Case> cases = {
        {{"where", "tremere"}, joined({kTremereFRows, {kElder, kFemale}})},
        {{"where", "tremere_f"}, joined({kTremereFRows, {kFemale}})},
        {{"where", "TREMERE_F"}, joined({kTremereFRows, {kFemale}})},
        {{"where", "TREMERE_F", "--match-case"}, {}},
        {{"where", "Tremere", "--match-case"}, {kElder}},
        // "_" is a word character: tremere_female.mdl holds tremere_f, not as a word.
        {{"where", "tremere_f", "--whole-word"}, kTremereFRows},
        {{"where", "--whole-word", "tremere"}, kTremereFRows},
        {{"where", "tremere", "--whole-word", "--match-case"}, kTremereFRows},
        // The paths have "\" between names; "/" in the text stands for it.
        {{"where", "female/tremere"}, kTremereFRows},
        {{"where", "pc\\female\\"}, kTremereFRows},
        {{"where", "character\\pc\\"}, joined({kTremereFRows, kWitchRows, {kElder, kFemale}})},
        {{"where", "ведьма"}, kWitchRows},
        {{"where", "魔女", "--whole-word"}, {}},
        // To the find dialog a letter past ASCII is no word character.
        {{"where", "k", "--whole-word"}, kWitchRows},
        // The game folder's own name is no part of the paths.
        {{"where", "игра"}, {}},
        {{"where", "guard.mdl"}, kGuardRows},
        {{"where", "ventrue"}, kVentrueRows},
        {{"where", ".vmt"}, joined({kTremereFRows, kWitchRows})},
        {{"where", "sound"}, {}},
        // In the listings' order: a folder's files before its folders.
        {{"overrides"}, joined({kTremereFRows, kWitchRows, kVentrueRows, kGuardRows})},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.begin() + 1, gameArgument());
        std::string line = "docgen";
        for (const std::string& arg : c.args)
            line += " " + arg;
        SCOPED_TRACE(line);
        const Ran ran = docgen(args);
        EXPECT_EQ(ran.status, 0);
        EXPECT_EQ(ran.err, "");
        EXPECT_EQ(ran.out, table(c.rows));
    }
}

// foldCase lowers a letter past ASCII by the locale, as the find dialog does.
TEST_F(WhereCommand, IgnoresTheCaseOfLettersPastAsciiInAUtf8Locale)
{
    const std::string saved = std::setlocale(LC_CTYPE, nullptr);
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) {
        std::setlocale(LC_CTYPE, saved.c_str());
        GTEST_SKIP() << "no C.UTF-8 locale";
    }
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> rows;
    };
    const std::vector<Case> cases = {
        {{"where", "ВЕДЬМА"}, kWitchRows},
        {{"where", "KÖLN", "--whole-word"}, kWitchRows},
        {{"where", "ВЕДЬМА", "--match-case"}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.begin() + 1, gameArgument());
        SCOPED_TRACE(c.args[1]);
        const Ran ran = docgen(args);
        EXPECT_EQ(ran.status, 0);
        EXPECT_EQ(ran.out, table(c.rows));
    }
    std::setlocale(LC_CTYPE, saved.c_str());
}

TEST_F(WhereCommand, RefusesAFolderItCannotReadAndAnEmptyText)
{
    const fs::path missing = m_root / tvt::pathFromUtf8("нет-игры");
    const fs::path file = m_root / "pack000.vpk";
    writeFile(file, tvt::makePack({{"a.vmt", "a"}}));
    const fs::path empty = m_root / "empty";
    fs::create_directories(empty);
    const fs::path cut = m_root / "cut";
    writeFile(cut / "pack000.vpk",
              tvt::makePack({{"sound/a.wav", std::string(40, 'x')}}).substr(0, 20));
    // The library words a damaged pack: its name and the fault come first, then where.
    enum class Said { Whole, Start };
    struct Case {
        std::vector<std::string> args;
        std::string message; // without "docgen COMMAND: " and the line break
        Said said = Said::Whole;
    };
    const auto shown = [](const fs::path& path) { return tvt::shownPath(tvt::utf8Path(path)); };
    const std::string noFiles =
        ": holds none of the game's files (no pack*.vpk file, no models or materials folder)";
    const std::string emptyText = "TEXT is empty, and an empty text would match every file; give "
                                  "part of a path, such as tremere_f";
    const std::vector<Case> cases = {
        {{"where", tvt::utf8Path(missing), "a"}, shown(missing) + ": no such folder"},
        {{"overrides", tvt::utf8Path(missing)}, shown(missing) + ": no such folder"},
        {{"where", tvt::utf8Path(file), "a"}, shown(file) + ": not a folder"},
        {{"overrides", tvt::utf8Path(file)}, shown(file) + ": not a folder"},
        // (then, where the folder above it holds packs, that folder)
        {{"where", tvt::utf8Path(empty), "a"}, shown(empty) + noFiles, Said::Start},
        {{"overrides", tvt::utf8Path(empty)}, shown(empty) + noFiles, Said::Start},
        {{"where", tvt::utf8Path(cut), "a"},
         shown(cut / "pack000.vpk") + ": the file is cut short",
         Said::Start},
        {{"overrides", tvt::utf8Path(cut)},
         shown(cut / "pack000.vpk") + ": the file is cut short",
         Said::Start},
        // Refused before the folder is read, so the same whether the folder is there or not.
        {{"where", gameArgument(), ""}, emptyText},
        {{"where", tvt::utf8Path(missing), "", "--whole-word"}, emptyText},
        {{"where", gameArgument(), "tr\xe9mere"},
         "TEXT is not UTF-8: its byte 3 of 7 begins no character"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        const Ran ran = docgen(c.args);
        EXPECT_EQ(ran.status, 1);
        EXPECT_EQ(ran.out, "");
        if (c.said == Said::Start)
            EXPECT_TRUE(ran.err.starts_with("docgen " + c.args[0] + ": " + c.message)) << ran.err;
        else
            EXPECT_EQ(ran.err, "docgen " + c.args[0] + ": " + c.message + "\n");
    }
}

#ifndef _WIN32
// A pack's own file name may hold a tab or an escape (Windows' names hold neither): the row shows
// them as \xHH, so that they neither split a column nor reach the terminal.
TEST_F(WhereCommand, ShowsTheControlCharactersOfAPacksNameWithoutSplittingItsRow)
{
    const fs::path odd = m_root / "odd";
    writeFile(odd / "pack\t\x1b[2J.vpk", tvt::makePack({{"a.vmt", "x"}}));
    const Ran ran = docgen({"where", odd.string(), "a.vmt"});
    EXPECT_EQ(ran.status, 0);
    EXPECT_EQ(ran.out, table({"a.vmt\tpack\\x09\\x1b[2J.vpk\t1\tyes\tsingle"}));
}

// docgen itself starts in the C locale, which lowers A to Z alone: it takes the user's, as the
// program does, so that a letter past ASCII matches in either case there too.
TEST_F(WhereCommand, TheProgramFoldsLettersPastAsciiByTheUsersLocale)
{
    const std::string saved = std::setlocale(LC_CTYPE, nullptr);
    const bool haveLocale = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
    std::setlocale(LC_CTYPE, saved.c_str());
    if (!haveLocale)
        GTEST_SKIP() << "no C.UTF-8 locale";
    const fs::path said = m_root / "said.txt";
    const std::string line = "LC_ALL=C.UTF-8 \"" + std::string(DOCGEN_PATH) + "\" where \"" +
                             gameArgument() + "\" ВЕДЬМА > \"" + said.string() + "\"";
    ASSERT_EQ(std::system(line.c_str()), 0) << line;
    EXPECT_EQ(readFile(said), table(kWitchRows));
}

// The table is what the command gives, so one that cannot be written whole fails it.
TEST_F(WhereCommand, FailsWhenTheTableCannotBeWritten)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    const fs::path said = m_root / "said.txt";
    const std::string line = "\"" + std::string(DOCGEN_PATH) + "\" overrides \"" + gameArgument() +
                             "\" > /dev/full 2> \"" + said.string() + "\"";
    const int status = std::system(line.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << line;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(readFile(said),
              "docgen overrides: the table could not be written whole to the output\n");
}
#endif

} // namespace
} // namespace docgen
