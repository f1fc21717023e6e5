// docgen's command line: what every command says to a command line it cannot take, and the exit
// status; the help, the version; and the program itself run as a process.
#include "DocgenProgram.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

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
        {{"game", "no-such-game", "o", "--console", "d"},
         1,
         "docgen game: no-such-game: no such folder"},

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
         "docgen build: no-such-project: no documents/source/ folder here; run docgen build in "
         "the project folder, or name that folder"},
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

TEST(DocgenCommandLine, HelpAndVersion)
{
    const Ran help = runDocgen({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_TRUE(help.out.starts_with("Usage: docgen COMMAND ARGS...\n")) << help.out;
    for (const DocgenCommand* command : docgenCommands())
        EXPECT_NE(
            help.out.find("\n  docgen " + usageOf(*command) + "\n      " + command->summary + "\n"),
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
    EXPECT_EQ(readFile(errors), "docgen console: " + dump.string() +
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

} // namespace
} // namespace docgen
