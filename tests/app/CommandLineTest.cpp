#include "app/CommandLine.h"
#include "documents/DocumentCatalogue.h"
#include "platform/Utf8Path.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace tvt {
namespace {

// "game", "Spiel Döcs" and "My Game" are folders; "dump.txt", "my dump.txt" and
// "game/pack001.vpk" files; anything else is not there.
PathKind testKind(const std::filesystem::path& path)
{
    const std::string name = utf8Path(path);
    if (name == "game" ||
        name == "Spiel D\xc3\xb6"
                "cs" ||
        name == "My Game")
        return PathKind::Folder;
    if (name == "dump.txt" || name == "my dump.txt" || name == "game/pack001.vpk")
        return PathKind::File;
    return PathKind::Missing;
}

TEST(CommandLine, TakesWhatItKnowsAndLeavesOutTheRestWithAReason)
{
    using Action = CommandLine::Action;
    struct Case {
        std::vector<std::string> arguments;
        Action action;
        std::string documents; // "" for none
        std::string game;
        std::string dump;
        std::vector<std::string> ignored;
    };
    const Case cases[] = {
        {{}, Action::Run, "", "", "", {}},
        {{"--documents", "my game"}, Action::Run, "my game", "", "", {}},
        {{"--help"}, Action::ShowHelp, "", "", "", {}},
        {{"--bogus", "-h"}, Action::ShowHelp, "", "", "", {}},
        {{"--documents", "x", "--version"}, Action::ShowVersion, "", "", "", {}},
        // A folder dropped on the program, or named after --game, with a console dump.
        {{"game"}, Action::Run, "", "game", "", {}},
        {{"Spiel D\xc3\xb6"
          "cs",
          "--console", "dump.txt"},
         Action::Run,
         "",
         "Spiel D\xc3\xb6"
         "cs",
         "dump.txt",
         {}},
        {{"--game", "not/there"}, Action::Run, "", "not/there", "", {}},
        // The folder and the dump dropped together, in either order; the dump alone.
        {{"dump.txt", "game"}, Action::Run, "", "game", "dump.txt", {}},
        {{"dump.txt"}, Action::Run, "", "", "dump.txt", {}},
        {{"--console", "dump.txt"}, Action::Run, "", "", "dump.txt", {}},
        // Paths with spaces that were not quoted, put together again.
        {{"My", "Game", "my", "dump.txt"}, Action::Run, "", "My Game", "my dump.txt", {}},
        // The game's own documents over those of --documents, which stays for the rest.
        {{"--documents", "mine", "game"}, Action::Run, "mine", "game", "", {}},
        // What is left out never stops it, and each is said once, quoted.
        {{"--documents"}, Action::Run, "", "", "", {"\"--documents\": needs a FOLDER"}},
        {{"game", "--console"},
         Action::Run,
         "",
         "game",
         "",
         {"\"--console\": needs a FILE, the console dump"}},
        {{"--documents", "a", "--documents", "b"},
         Action::Run,
         "a",
         "",
         "",
         {"\"--documents b\": given twice; the first is used"}},
        {{"notes"}, Action::Run, "", "", "", {"\"notes\": no such file or folder"}},
        {{"--bogus", "game", "game"},
         Action::Run,
         "",
         "game",
         "",
         {"\"--bogus\": an option this program does not know",
          "\"game\": a second game folder; the first is used"}},
        {{"dump.txt", "my dump.txt"},
         Action::Run,
         "",
         "",
         "dump.txt",
         {"\"my dump.txt\": a second console dump; the first is used"}},
        {{"game/pack001.vpk"},
         Action::Run,
         "",
         "",
         "",
         {"\"game/pack001.vpk\": a pack file; give the game folder that holds the packs "
          "(\"game\")"}},
        // A name with a control character, quoted as such.
        {{"bad\x1b[2Jname"},
         Action::Run,
         "",
         "",
         "",
         {"\"bad\\x1b[2Jname\": no such file or folder"}},
        // Qt's own options, with their values, are Qt's.
        {{"-platform", "offscreen", "--style", "fusion", "-reverse", "-style=windows", "game"},
         Action::Run,
         "",
         "game",
         "",
         {}},
    };
    for (const Case& c : cases) {
        const std::string shown = testing::PrintToString(c.arguments);
        const CommandLine line = parseCommandLine(c.arguments, testKind);
        EXPECT_EQ(line.action, c.action) << shown;
        EXPECT_EQ(line.documents ? utf8Path(*line.documents) : std::string(), c.documents) << shown;
        EXPECT_EQ(line.game ? utf8Path(line.game->folder) : std::string(), c.game) << shown;
        EXPECT_EQ(line.game && line.game->consoleDump ? utf8Path(*line.game->consoleDump)
                                                      : std::string(),
                  c.dump)
            << shown;
        EXPECT_EQ(line.ignored, c.ignored) << shown;
    }
    EXPECT_EQ(versionText(), "Tarnwick Velmora Tool 1.0.0\n");
    EXPECT_NE(usageText().find("--documents FOLDER"), std::string::npos);
    EXPECT_NE(usageText().find("--game GAME_FOLDER"), std::string::npos);
}

// --documents names every document a folder of the user's may hold, and only those; each option's
// description keeps to its own column, wrapped between words.
TEST(CommandLine, TheUsageNamesTheDocumentsAFolderMayHoldAndWrapsEachOption)
{
    const std::string usage = usageText();
    for (const CatalogueEntry& entry : documentCatalogue())
        EXPECT_EQ(usage.find(entry.fileName) != std::string::npos, entry.id != DocumentId::Help)
            << entry.fileName;
    std::istringstream lines(usage);
    int options = 0;
    bool inOption = false;
    for (std::string line; std::getline(lines, line);) {
        const bool named = line.starts_with("  -") || line.starts_with("  GAME_FOLDER") ||
                           line.starts_with("  DUMP");
        if (named) {
            ++options;
            inOption = true;
        } else if (!line.starts_with("  ")) {
            inOption = false;
        }
        if (!inOption)
            continue;
        EXPECT_LE(line.size(), 79u) << line;
        EXPECT_NE(line.back(), ' ') << line;
        if (!named) {
            EXPECT_EQ(line.find_first_not_of(' '), 22u) << line;
        }
    }
    EXPECT_EQ(options, 5);
}

TEST(CommandLine, TheStartUpMessagesNameEachDocumentThatCouldNotBeShownOrBuilt)
{
    const std::u16string message = documentProblemsMessage(
        {"D:\\mine\\cvar-list.rtf: byte 0: the text does not begin with \"{\\rtf\"",
         "/home/p/m\xc3\xa9s/model-listing.rtf: cannot be read (Permission denied)"});
    EXPECT_NE(message.find(u"D:\\mine\\cvar-list.rtf: byte 0"), std::u16string::npos);
    EXPECT_NE(message.find(u"/home/p/m\u00e9s/model-listing.rtf: cannot be read"),
              std::u16string::npos);

    const std::u16string game = gameProblemsMessage(
        {{"the model, character and pack listings",
          "C:\\\xd0\x98\xd0\xb3\xd1\x80\xd0\xb0\\pack003.vpk: the file is cut short"},
         {"the cvar and command lists", "dump.txt, line 4: too few separators"}});
    EXPECT_NE(game.find(u"The model, character and pack listings:\nC:\\\u0418\u0433\u0440\u0430"
                        u"\\pack003.vpk: the file is cut short"),
              std::u16string::npos);
    EXPECT_NE(game.find(u"The cvar and command lists:\ndump.txt, line 4: too few separators"),
              std::u16string::npos);

    // What the command line left out comes last, in the same message.
    const std::u16string both =
        gameProblemsMessage({}, {"\"notes\": no such file or folder"}, {"mine: no such folder"});
    EXPECT_EQ(both, u"These documents could not be shown; the built-in ones are shown in their "
                    u"place:\n\nmine: no such folder\n\nThese arguments of the command line were "
                    u"left out:\n\n\"notes\": no such file or folder");
    EXPECT_EQ(documentProblemsMessage({}, {}), u"");
}

} // namespace
} // namespace tvt
