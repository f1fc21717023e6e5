// docgen's command line: what every command says to a command line it cannot take, and the exit
// status; the help, the version; and the program itself run as a process.
#include "DocgenProgram.h"
#include "HelpText.h"
#include "ScratchFolder.h"

#include "documents/QuotedField.h"
#include "support/TestPacks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace docgen {
namespace {

namespace fs = std::filesystem;

struct Ran {
    int status = -1;
    std::string out;
    std::string err;
};

Ran runDocgen(const std::vector<std::string>& args)
{
    std::ostringstream out;
    std::ostringstream err;
    Ran run;
    run.status = docgen::runDocgen(Arguments(args.begin(), args.end()), out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// One command line, the exit status and the one line docgen writes to standard error. The files
// named here are not there (they are relative to the test's folder), so that a command that
// takes its command line fails on its input. A command ends with status 1 whatever stopped it;
// a command line without a command docgen knows, with 2.
struct CommandLineCase {
    std::vector<std::string> args;
    int status;
    std::string message; // without its line break
};

const std::vector<CommandLineCase>& commandLineCases()
{
    const std::string hundred(100, 'y');
    static const std::vector<CommandLineCase> cases = {
        {{"nope"}, 2, "docgen: unknown command \"nope\" (docgen --help lists them)"},
        {{"--root"}, 2, "docgen: unknown command \"--root\" (docgen --help lists them)"},

        {{"console"},
         1,
         "docgen console: missing argument DUMP (usage: docgen console DUMP OUTDIR)"},
        {{"console", "d"},
         1,
         "docgen console: missing argument OUTDIR (usage: docgen console DUMP OUTDIR)"},
        {{"console", "d", "o", "x"},
         1,
         "docgen console: unexpected argument \"x\" (usage: docgen console DUMP OUTDIR)"},
        {{"console", "--labels", "d", "o"}, 1, "docgen console: unknown option \"--labels\""},
        {{"console", "no-such-dump.txt", "o"}, 1, "docgen console: no-such-dump.txt: no such file"},

        {{"scan"}, 1, "docgen scan: missing argument FOLDER (usage: docgen scan FOLDER MANIFEST)"},
        {{"scan", "f"},
         1,
         "docgen scan: missing argument MANIFEST (usage: docgen scan FOLDER MANIFEST)"},
        {{"scan", "f", "m", "x"},
         1,
         "docgen scan: unexpected argument \"x\" (usage: docgen scan FOLDER MANIFEST)"},
        {{"scan", "--root", "r", "f", "m"}, 1, "docgen scan: unknown option \"--root\""},

        {{"listing"},
         1,
         "docgen listing: missing argument MANIFEST (usage: docgen listing MANIFEST OUT "
         "[--root PATH] [--labels] [--below FOLDER] [--as model|character])"},
        {{"listing", "--labels", "m"},
         1,
         "docgen listing: missing argument OUT (usage: docgen listing MANIFEST OUT [--root PATH] "
         "[--labels] [--below FOLDER] [--as model|character])"},
        {{"listing", "m", "o", hundred},
         1,
         "docgen listing: unexpected argument \"" + std::string(80, 'y') +
             "\"... (100 bytes in all) (usage: docgen listing MANIFEST OUT [--root PATH] "
             "[--labels] [--below FOLDER] [--as model|character])"},
        {{"listing", "m", "o", "--root"}, 1, "docgen listing: --root needs a value"},
        {{"listing", "--below"}, 1, "docgen listing: --below needs a value"},
        {{"listing", "m", "o", "--as"}, 1, "docgen listing: --as needs a value"},
        {{"listing", "m", "o", "--as", "models"},
         1,
         "docgen listing: --as takes \"model\" or \"character\", not \"models\""},
        {{"listing", "m", "o", "--x"}, 1, "docgen listing: unknown option \"--x\""},
        {{"listing", "m", "o", "--labels=yes"},
         1,
         "docgen listing: unknown option \"--labels=yes\""},
        {{"listing", "m", "o", "--x\x1b[2J"}, 1, "docgen listing: unknown option \"--x\\x1b[2J\""},
        {{"listing", "no-such.manifest", "o.rtf", "--as", "model"},
         1,
         "docgen listing: no-such.manifest: no such file"},

        {{"pack"},
         1,
         "docgen pack: missing argument PACKFILE (usage: docgen pack PACKFILE... MANIFEST-DIR)"},
        {{"pack", "pack000.vpk"},
         1,
         "docgen pack: missing argument MANIFEST-DIR "
         "(usage: docgen pack PACKFILE... MANIFEST-DIR)"},
        {{"pack", "--root", "p.vpk", "m"}, 1, "docgen pack: unknown option \"--root\""},
        {{"pack", "--", "--x.vpk", "m"}, 1, "docgen pack: --x.vpk: no such file"},

        {{"pack-listing"},
         1,
         "docgen pack-listing: missing argument MANIFEST-DIR "
         "(usage: docgen pack-listing MANIFEST-DIR OUT [--root PATH])"},
        {{"pack-listing", "d"},
         1,
         "docgen pack-listing: missing argument OUT (usage: docgen pack-listing MANIFEST-DIR OUT "
         "[--root PATH])"},
        {{"pack-listing", "d", "o", "x"},
         1,
         "docgen pack-listing: unexpected argument \"x\" "
         "(usage: docgen pack-listing MANIFEST-DIR OUT [--root PATH])"},
        {{"pack-listing", "d", "o", "--root"}, 1, "docgen pack-listing: --root needs a value"},
        {{"pack-listing", "d", "o", "--labels"},
         1,
         "docgen pack-listing: unknown option \"--labels\""},
        {{"pack-listing", "no-such-folder", "o.rtf", "--root", "R:\\"},
         1,
         "docgen pack-listing: no-such-folder: no such folder"},

        {{"game"},
         1,
         "docgen game: missing argument GAME_FOLDER (usage: docgen game GAME_FOLDER OUT_FOLDER "
         "[--console DUMP])"},
        {{"game", "g"},
         1,
         "docgen game: missing argument OUT_FOLDER (usage: docgen game GAME_FOLDER OUT_FOLDER "
         "[--console DUMP])"},
        {{"game", "g", "o", "x"},
         1,
         "docgen game: unexpected argument \"x\" (usage: docgen game GAME_FOLDER OUT_FOLDER "
         "[--console DUMP])"},
        {{"game", "g", "o", "--console"}, 1, "docgen game: --console needs a value"},
        {{"game", "g", "o", "--root", "r"}, 1, "docgen game: unknown option \"--root\""},
        // The dump is read before the game.
        {{"game", "no-such-game", "o", "--console", "d"}, 1, "docgen game: d: no such file"},
        {{"game", "no-such-game", "o"}, 1, "docgen game: no-such-game: no such folder"},

        {{"where"},
         1,
         "docgen where: missing argument GAME_FOLDER (usage: docgen where GAME_FOLDER TEXT "
         "[--match-case] [--whole-word])"},
        {{"where", "g"},
         1,
         "docgen where: missing argument TEXT (usage: docgen where GAME_FOLDER TEXT "
         "[--match-case] [--whole-word])"},
        {{"where", "g", "t", "x"},
         1,
         "docgen where: unexpected argument \"x\" (usage: docgen where GAME_FOLDER TEXT "
         "[--match-case] [--whole-word])"},
        {{"where", "g", "t", "--match"}, 1, "docgen where: unknown option \"--match\""},
        {{"where", "g", "t", "--whole-word=yes"},
         1,
         "docgen where: unknown option \"--whole-word=yes\""},
        {{"where", "no-such-game", "tremere", "--whole-word"},
         1,
         "docgen where: no-such-game: no such folder"},
        {{"where", "no-such-game", "", "--match-case"},
         1,
         "docgen where: TEXT is empty, and an empty text would match every file; give part of a "
         "path, such as tremere_f"},

        {{"overrides"},
         1,
         "docgen overrides: missing argument GAME_FOLDER (usage: docgen overrides GAME_FOLDER)"},
        {{"overrides", "g", "x"},
         1,
         "docgen overrides: unexpected argument \"x\" (usage: docgen overrides GAME_FOLDER)"},
        {{"overrides", "--match-case", "g"},
         1,
         "docgen overrides: unknown option \"--match-case\""},
        {{"overrides", "no-such-game"}, 1, "docgen overrides: no-such-game: no such folder"},

        {{"build", "a", "b"},
         1,
         "docgen build: unexpected argument \"b\" (usage: docgen build [SOURCE-TREE])"},
        {{"build", "--root", "a"}, 1, "docgen build: unknown option \"--root\""},
        {{"build", "no-such-project"},
         1,
         "docgen build: no-such-project: no " + docgen::platformPath("documents/source/") +
             " folder here; run docgen build in the project folder, or name that folder"},
    };
    return cases;
}

TEST(DocgenCommandLine, EveryCommandTellsWhatIsWrongWithItsCommandLineAndExits)
{
    for (const CommandLineCase& c : commandLineCases()) {
        std::string line = "docgen";
        for (const std::string& arg : c.args)
            line += " " + arg;
        SCOPED_TRACE(line);
        const Ran run = runDocgen(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.message + "\n");
        EXPECT_EQ(run.out, "");
    }
}

// A command added to docgen is added to the table above as well: each has a case that names its
// usage and one of an unknown option.
TEST(DocgenCommandLine, TheTableCoversEveryCommand)
{
    for (const DocgenCommand* command : docgenCommands()) {
        SCOPED_TRACE(std::string(command->name));
        bool namesUsage = false;
        bool unknown = false;
        for (const CommandLineCase& c : commandLineCases()) {
            if (c.args.empty() || c.args[0] != command->name)
                continue;
            namesUsage = namesUsage || c.message.find("(usage: docgen " + usageOf(*command) +
                                                      ")") != std::string::npos;
            unknown = unknown || c.message.find(": unknown option \"") != std::string::npos;
        }
        EXPECT_TRUE(namesUsage) << "no case names its usage";
        EXPECT_TRUE(unknown) << "no case of an unknown option";
    }
}

// Text with each run of spaces and line breaks made one space, as a wrapped text reads.
std::string unwrapped(std::string_view text)
{
    std::string words;
    for (const char c : text) {
        const bool space = c == ' ' || c == '\n';
        if (!space)
            words += c;
        else if (!words.empty() && words.back() != ' ')
            words += ' ';
    }
    return words;
}

TEST(DocgenCommandLine, HelpAndVersion)
{
    const Ran help = runDocgen({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_TRUE(help.out.starts_with("Usage: docgen COMMAND ARGS...\n")) << help.out;
    // Each command's usage, then what it does, as it declares them.
    const std::string words = unwrapped(help.out);
    for (const DocgenCommand* command : docgenCommands())
        EXPECT_NE(words.find(" docgen " + usageOf(*command) + " " + command->summary + " "),
                  std::string::npos)
            << command->name;
    for (const std::string asked : {"-h", "help"}) {
        const Ran same = runDocgen({asked});
        EXPECT_EQ(same.status, 0) << asked;
        EXPECT_EQ(same.out, help.out) << asked;
    }
    // With nothing to do, the help goes to standard error and the command line is at fault.
    const Ran none = runDocgen({});
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err, help.out);

    const Ran version = runDocgen({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "docgen (Tarnwick Velmora Tool) 1.0.0\n");
}

// --help fits a terminal of 80 columns (counted in characters), lists docgen game first and the
// other commands for a user's own game before those that build the shipped documents, and ends
// with examples, which help2man makes the man page's EXAMPLES.
TEST(DocgenCommandLine, TheHelpFitsEightyColumnsAndListsTheGameCommandFirst)
{
    const std::string help = runDocgen({"--help"}).out;
    std::vector<std::string> commands; // each "  docgen NAME" line, in order
    std::size_t shippedHeading = std::string::npos;
    std::size_t examples = std::string::npos;
    std::size_t number = 0;
    for (std::size_t at = 0; at < help.size(); ++number) {
        const std::size_t end = help.find('\n', at);
        const std::string line = help.substr(at, end - at);
        at = end == std::string::npos ? help.size() : end + 1;
        std::size_t characters = 0;
        for (const char c : line)
            characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        EXPECT_LE(characters, 80u) << "line " << number + 1 << ": " << line;
        if (line.starts_with("Commands that build the documents the program ships"))
            shippedHeading = commands.size();
        if (line == "Examples:")
            examples = commands.size();
        if (line.starts_with("  docgen ") && examples == std::string::npos)
            commands.push_back(line.substr(9, line.find(' ', 9) - 9));
    }
    ASSERT_FALSE(commands.empty()) << help;
    EXPECT_EQ(commands.front(), "game") << help;
    const std::vector<std::string> own(
        commands.begin(),
        commands.begin() + static_cast<std::ptrdiff_t>(std::min(shippedHeading, commands.size())));
    EXPECT_EQ(own, (std::vector<std::string>{"game", "where", "overrides", "console"})) << help;
    EXPECT_NE(examples, std::string::npos) << help;
    const std::string game =
        "games" + std::string(1, static_cast<char>(fs::path::preferred_separator)) + "my-game";
    EXPECT_NE(
        help.find("\nExamples:\n  docgen game " + game + " my-documents --console my-dump.txt\n"),
        std::string::npos)
        << help;
    EXPECT_NE(help.find("\n  docgen where " + game + " "), std::string::npos) << help;
}

// The docgen program itself: its help names the command, and a broken dump or a command line the
// command cannot take fails with status 1.
class DocgenProgram : public ScratchFolder {
protected:
    DocgenProgram() : ScratchFolder("docgen-program-") {}
};

// What ends a line that a program writes to its console: Windows' text streams write CR LF.
#ifdef _WIN32
const std::string kConsoleNewline = "\r\n";
#else
const std::string kConsoleNewline = "\n";
#endif

// Runs a command line in the shell and gives its exit code, or -1 when it did not exit by itself.
// cmd.exe takes away the first and the last quote of its line, so there the line is quoted once
// more; and on Windows std::system gives the exit code as it is.
int runShell(const std::string& line)
{
#ifdef _WIN32
    return std::system(("\"" + line + "\"").c_str());
#else
    const int status = std::system(line.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
}

TEST_F(DocgenProgram, ExplainsTheConsoleCommandAndFailsOnABrokenDump)
{
    const std::string docgen = DOCGEN_PATH;
    const fs::path help = m_root / "help.txt";
    ASSERT_EQ(runShell("\"" + docgen + "\" --help > \"" + help.string() + "\""), 0);
    const std::string text = readFile(help);
    EXPECT_NE(text.find("docgen console DUMP OUTDIR"), std::string::npos) << text;
    EXPECT_NE(text.find("cvar-list.rtf"), std::string::npos) << text;
    EXPECT_NE(text.find("docgen build"), std::string::npos) << text;
    // The version, as the man page generator asks for it.
    const fs::path version = m_root / "version.txt";
    ASSERT_EQ(runShell("\"" + docgen + "\" --version > \"" + version.string() + "\""), 0);
    EXPECT_EQ(readFile(version), "docgen (Tarnwick Velmora Tool) 1.0.0" + kConsoleNewline);

    const fs::path dump = m_root / "dump.txt";
    writeFile(dump, "say : cmd :  : \nbroken\n");
    const fs::path errors = m_root / "errors.txt";
    EXPECT_EQ(runShell("\"" + docgen + "\" console \"" + dump.string() + "\" \"" + m_root.string() +
                       "\" 2> \"" + errors.string() + "\""),
              1);
    EXPECT_EQ(readFile(errors), "docgen console: " + tvt::shownPath(dump.string()) +
                                    ", line 2: too few separators \" : \" (found 0 of 3; a row is "
                                    "name : value : flags : description)" +
                                    kConsoleNewline);
    EXPECT_FALSE(fs::exists(m_root / "cvar-list.rtf"));

    EXPECT_EQ(runShell("\"" + docgen + "\" console \"" + dump.string() + "\" \"" + m_root.string() +
                       "\" extra 2> \"" + errors.string() + "\""),
              1);
    EXPECT_EQ(readFile(errors),
              "docgen console: unexpected argument \"extra\" (usage: docgen console DUMP OUTDIR)" +
                  kConsoleNewline);
}

// Hostile input cannot flood the terminal nor reach it as it is: whatever docgen prints of a
// path of 4,110 bytes (past what the system takes), a name with a line feed or with an escape
// sequence, or an argument of that kind, is short, on lines of its own, the control characters
// shown as \xHH.
TEST_F(DocgenProgram, PrintsHostileInputShortAndEscaped)
{
    std::string longPath = m_root.string();
    while (longPath.size() < 4110)
        longPath += "/" + std::string(200, 'n');
    longPath.resize(4110);
    const std::string escape = "\x1b[2J";
    const std::string out = (m_root / "out").string();
    struct Case {
        std::vector<std::string> args;
        std::string shows; // what stands for the hostile part
        std::size_t lines; // that docgen prints, on its output and its error together
    };
    std::vector<Case> cases = {
        {{"console", longPath, out}, "...", 1},
        {{"scan", longPath, (m_root / "m").string()}, "...", 2}, // the entry on a line of its own
        {{"game", longPath, out}, "...", 1},
        {{"where", (m_root / ("line\nfeed" + escape)).string(), "t"}, "line\\x0afeed\\x1b[2J", 1},
        {{"listing", "m", "o", "--as", escape}, "\\x1b[2J", 1},
        {{"pack", "--no" + escape, "m"}, "\\x1b[2J", 1},
        {{std::string(4110, 'c')}, "...", 1},
    };
#ifndef _WIN32
    // An output folder of a path that long (which Windows takes for one it could make, so that
    // the game's fault is told first there).
    cases.push_back({{"game", m_root.string(), longPath}, "...", 1});
    // A Windows name holds no control character: a game and a pack named with a line feed and an
    // escape sequence; the pack on the way to the output folder, and in the second game not a pack.
    const std::string pack = "pack0\n" + escape + ".vpk";
    const fs::path good = m_root / ("game\n" + escape);
    writeFile(good / pack, tvt::makePack({{"a.vmt", "a"}}));
    const fs::path bad = m_root / ("bad\n" + escape);
    writeFile(bad / pack, "not a pack");
    cases.push_back({{"game", good.string(), (good / pack / "docs").string()},
                     "pack0\\x0a\\x1b[2J.vpk\" is a file",
                     1});
    cases.push_back({{"game", good.string(), out}, "read \"pack0\\x0a\\x1b[2J.vpk\": 1 file", 2});
    cases.push_back({{"game", bad.string(), out}, "bad\\x0a\\x1b[2J", 1});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[c.args.size() > 1 ? 1 : 0].substr(0, 100));
        const Ran run = runDocgen(c.args);
        const std::string said = run.out + run.err;
        EXPECT_NE(said.find(c.shows), std::string::npos) << said;
        EXPECT_EQ(said.find('\x1b'), std::string::npos) << said;
        std::size_t lines = 0;
        for (std::size_t at = 0; at < said.size(); ++lines) {
            const std::size_t end = said.find('\n', at);
            ASSERT_NE(end, std::string::npos) << "a line left open: " << said;
            EXPECT_LE(end - at, 400u) << said.substr(at, end - at);
            at = end + 1;
        }
        EXPECT_EQ(lines, c.lines) << said;
    }
}

} // namespace
} // namespace docgen
