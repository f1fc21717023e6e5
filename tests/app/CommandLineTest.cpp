/*
 * Checks how the arguments are parsed, what the usage text holds and how the start-up problems are
 * put into messages. The parser is handed its folder test as a function, so no case needs a folder
 * on disk. One table drives the parsing test: each row goes through parseCommandLine, and the
 * action, the paths and the reasons for left-out arguments are compared one by one. The remaining
 * tests search the finished texts for passages and measure the usage line by line.
 */
#include "app/CommandLine.h"
#include "documents/DocumentCatalogue.h"
#include "platform/Utf8Path.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace tvt {
namespace {

// "game" and "Spiel Döcs" are folders, anything else a file.
bool testFolder(const std::filesystem::path& path)
{
    // The literal is split because c is a hex digit: in one piece, \xb6 would run on into the c of
    // "cs" and be read as a longer escape.
    return path == "game" || path == pathFromUtf8("Spiel D\xc3\xb6"
                                                  "cs");
}

// The arguments are given without the program's name, so the first element is already a real
// argument.
TEST(CommandLine, TakesWhatItKnowsAndLeavesOutTheRestWithAReason)
{
    using Action = CommandLine::Action;
    struct Case {
        std::vector<std::string> arguments;
        Action action;
        // An empty string matches an unset optional; the same goes for game and dump.
        std::string documents; // "" for none
        std::string game;
        std::string dump;
        // Compared as a whole list, so the wording, the order and the number of reasons all count.
        std::vector<std::string> ignored;
    };
    // Only a bare argument is put to the folder test: notes.txt is refused, while --game not/there
    // is taken as given. With --bogus game game, the first game becomes the folder and two reasons
    // follow in argument order. Help and version leave the rest of the result empty, so neither x
    // nor --bogus shows up in those rows. The value of a Qt option has to be skipped with it, or
    // offscreen would be reported as not a folder.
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
        // What is left out never stops it, and each is said once.
        {{"--documents"}, Action::Run, "", "", "", {"--documents: needs a FOLDER"}},
        {{"game", "--console"},
         Action::Run,
         "",
         "game",
         "",
         {"--console: needs a FILE, the console dump"}},
        {{"--documents", "a", "--documents", "b"},
         Action::Run,
         "a",
         "",
         "",
         {"--documents b: given twice; the first is used"}},
        {{"notes.txt"}, Action::Run, "", "", "", {"notes.txt: not a folder"}},
        {{"--bogus", "game", "game"},
         Action::Run,
         "",
         "game",
         "",
         {"--bogus: an option this program does not know",
          "game: a second game folder; the first is used"}},
        {{"--console", "dump.txt"},
         Action::Run,
         "",
         "",
         "",
         {"--console dump.txt: read only with a game folder"}},
        {{"--documents", "mine", "game"},
         Action::Run,
         "",
         "game",
         "",
         {"--documents mine: the game folder's documents are shown instead"}},
        // Qt's own options, with their values, are Qt's.
        {{"-platform", "offscreen", "--style", "fusion", "-reverse", "-style=windows", "game"},
         Action::Run,
         "",
         "game",
         "",
         {}},
    };
    for (const Case& c : cases) {
        // The checks share their lines between all rows, so a failure has to print the arguments
        // to tell which row it was.
        const std::string shown = testing::PrintToString(c.arguments);
        const CommandLine line = parseCommandLine(c.arguments, testFolder);
        EXPECT_EQ(line.action, c.action) << shown;
        // Paths are compared as UTF-8 text, which reads the same whatever encoding the platform's
        // own paths use.
        EXPECT_EQ(line.documents ? utf8Path(*line.documents) : std::string(), c.documents) << shown;
        EXPECT_EQ(line.game ? utf8Path(line.game->folder) : std::string(), c.game) << shown;
        // The dump is held inside the game, so the game must be tested first; a dump without a
        // game has nowhere to go and ends up in ignored.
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
    // Both sides are truth values: a file name must be found for each entry except Help, whose
    // name must be absent.
    for (const CatalogueEntry& entry : documentCatalogue())
        EXPECT_EQ(usage.find(entry.fileName) != std::string::npos, entry.id != DocumentId::Help)
            << entry.fileName;
    std::istringstream lines(usage);
    int options = 0;
    // True from the line that names an option to the first line indented by fewer than two spaces,
    // an empty line included.
    bool inOption = false;
    for (std::string line; std::getline(lines, line);) {
        // A wrapped line also starts with two spaces, but has more spaces after them, so it does
        // not count as a new option.
        const bool named = line.starts_with("  -") || line.starts_with("  GAME_FOLDER");
        if (named) {
            ++options;
            inOption = true;
        } else if (!line.starts_with("  ")) {
            inOption = false;
        }
        if (!inOption)
            continue;
        EXPECT_LE(line.size(), 83u) << line;
        // back() needs a line that is not empty; inside an option each line has at least its two
        // leading spaces.
        EXPECT_NE(line.back(), ' ') << line;
        if (!named) {
            // The position counts from 0: 22 spaces, then the text.
            EXPECT_EQ(line.find_first_not_of(' '), 22u) << line;
        }
    }
    // Also guards the loop above, which would pass without measuring anything if no line were
    // recognised.
    EXPECT_EQ(options, 5);
}

TEST(CommandLine, TheStartUpMessagesNameEachDocumentThatCouldNotBeShownOrBuilt)
{
    // The problems come in as UTF-8 and the message is UTF-16: the two bytes c3 a9 must arrive as
    // the single unit 00e9.
    const std::u16string message = documentProblemsMessage(
        {"D:\\mine\\cvar-list.rtf: byte 0: the text does not begin with \"{\\rtf\"",
         "/home/p/m\xc3\xa9s/model-listing.rtf: cannot be read (Permission denied)"});
    EXPECT_NE(message.find(u"D:\\mine\\cvar-list.rtf: byte 0"), std::u16string::npos);
    EXPECT_NE(message.find(u"/home/p/m\u00e9s/model-listing.rtf: cannot be read"),
              std::u16string::npos);

    // Each pair is a heading and its reason. The heading gets a capital first letter, a colon and
    // a line break: "the cvar and command lists" becomes "The cvar and command lists:" above its
    // reason.
    const std::u16string game = gameProblemsMessage(
        {{"the model, character and pack listings",
          "C:\\\xd0\x98\xd0\xb3\xd1\x80\xd0\xb0\\pack003.vpk: the file is cut short"},
         {"the cvar and command lists", "dump.txt, line 4: too few separators"}});
    EXPECT_NE(game.find(u"The model, character and pack listings:\nC:\\\u0418\u0433\u0440\u0430"
                        u"\\pack003.vpk: the file is cut short"),
              std::u16string::npos);
    EXPECT_NE(game.find(u"The cvar and command lists:\ndump.txt, line 4: too few separators"),
              std::u16string::npos);
}

} // namespace
} // namespace tvt
