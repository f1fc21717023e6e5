// docgen console, and how docgen build rebuilds the shipped console documents.
#include "ConsoleCommand.h"
#include "DocgenError.h"
#include "ScratchFolder.h"

#include "documents/QuotedField.h"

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

class ConsoleScratch : public ScratchFolder {
protected:
    ConsoleScratch() : ScratchFolder("docgen-console-") {}
};

const fs::path kSourceDir = TVT_SOURCE_DIR;

using ConsoleBuild = ConsoleScratch;

TEST_F(ConsoleBuild, RebuildsTheShippedDocumentsByteForByte)
{
    const ShippedTree tree{m_root / "documents" / "source", m_root / "documents"};
    fs::create_directories(tree.sources);
    fs::copy_file(kSourceDir / "documents/source/console-dump.txt", tree.consoleDump());
    writeFilesAtomically(shippedConsoleDocuments(tree));
    for (const std::string file : {"cvar-list.rtf", "command-list.rtf"}) {
        const std::string shipped = readFile(kSourceDir / "documents" / file);
        ASSERT_FALSE(shipped.empty()) << file;
        EXPECT_TRUE(readFile(tree.documents / file) == shipped)
            << file << " differs from the shipped one";
    }
    EXPECT_EQ(entries(tree.documents),
              (std::vector<std::string>{"command-list.rtf", "cvar-list.rtf", "source"}));
}

TEST_F(ConsoleBuild, ReportsAMissingDumpAndWritesNothing)
{
    const ShippedTree tree{m_root / "source", m_root};
    try {
        shippedConsoleDocuments(tree);
        FAIL() << "built without a dump";
    } catch (const DocgenError& error) {
        EXPECT_EQ(std::string(error.what()),
                  tvt::shownPath(tree.consoleDump().string()) + ": no such file");
    }
    EXPECT_TRUE(entries(m_root).empty());
}

struct BrokenDump {
    std::string line;
    std::string what;
};

using ConsoleCommand = ConsoleScratch;

// A dump with one broken line: the error names the file, the line and what is wrong, and the
// documents already in the output folder stay as they were.
TEST_F(ConsoleCommand, RefusesABrokenDumpAndLeavesExistingOutputUntouched)
{
    const std::vector<BrokenDump> cases = {
        {"sv_gravity : 800 : , nf, sv, rep", "too few separators \" : \" (found 2 of 3; a row is "
                                             "name : value : flags : description)"},
        {"sv_gravity : 800.5 : , sv : World gravity.",
         "the value \"800.5\" is neither a whole number nor \"cmd\""},
        {"sv_gravity : 800 : , sv, xx : World gravity.",
         "unknown flag \"xx\" (the flags are \"a\", \"nf\", \"sv\", \"cl\" and \"rep\")"},
    };
    const fs::path outdir = m_root / "out";
    fs::create_directories(outdir);
    writeFile(outdir / "cvar-list.rtf", "old cvar list");
    writeFile(outdir / "command-list.rtf", "old command list");
    for (const BrokenDump& broken : cases) {
        const fs::path dump = m_root / "dump.txt";
        writeFile(dump, "_fov : 0 : , cl : Automates fov command to server.\r\n"
                        "say : cmd :  : Display player message\r\n" +
                            broken.line + "\r\nwriteip : cmd :  : \r\n");
        std::ostringstream out;
        try {
            runCommand(consoleCommand(), {dump.string(), outdir.string()}, out);
            FAIL() << "accepted " << broken.line;
        } catch (const DocgenError& error) {
            EXPECT_EQ(std::string(error.what()),
                      tvt::shownPath(dump.string()) + ", line 3: " + broken.what);
        }
        EXPECT_EQ(readFile(outdir / "cvar-list.rtf"), "old cvar list");
        EXPECT_EQ(readFile(outdir / "command-list.rtf"), "old command list");
        EXPECT_EQ(entries(outdir), (std::vector<std::string>{"command-list.rtf", "cvar-list.rtf"}));
    }
}

TEST_F(ConsoleCommand, WritesBothDocumentsIntoTheOutputFolder)
{
    const fs::path dump = m_root / "my dump.txt";
    writeFile(dump, "say : cmd :  : {braces} and \\ too\nsv_cheats : 1 : , nf : \n");
    writeFile(m_root / "cvar-list.rtf", "old");
    std::ostringstream out;
    runCommand(consoleCommand(), {dump.string(), m_root.string()}, out);
    const std::string cvarList = readFile(m_root / "cvar-list.rtf");
    const std::string commandList = readFile(m_root / "command-list.rtf");
    EXPECT_NE(cvarList.find("\r\n\\par sv_cheats                                : 1        : , nf  "
                            "           : \r\n"),
              std::string::npos);
    EXPECT_NE(cvarList.find(": \\{braces\\} and \\\\ too\r\n"), std::string::npos);
    EXPECT_TRUE(cvarList.ends_with("\r\n\\par \r\n\\par }"));
    EXPECT_EQ(commandList.find("sv_cheats"), std::string::npos);
    EXPECT_TRUE(commandList.ends_with(
        "\r\n\\par --------------\r\n\\par 2 total convars/concommands\r\n\\par }"));
    EXPECT_TRUE(out.str().starts_with("read 2 rows from " + tvt::shownPath(dump.string()) + ";"))
        << out.str();
}

// docgen console says how many rows it read, and whether the dump's count line confirmed them:
// a dump without one could have been cut short unseen.
TEST_F(ConsoleCommand, SaysHowManyRowsItReadAndWhetherACountLineConfirmedThem)
{
    std::string many;
    for (int i = 0; i < 1200; ++i)
        many += "cvar_" + std::to_string(i) + " : 0 : , a : \n";
    const struct {
        std::string dump;
        std::string said; // after "read "
    } cases[] = {
        {"say : cmd :  : \n", "1 row from DUMP; it has no count line, so a dump cut short would "
                              "not show"},
        {"cvar list\n--------------\nsay : cmd :  : \n--------------\n"
         "1 total convars/concommands\n",
         "1 row from DUMP; its count line confirms it"},
        {many, "1,200 rows from DUMP; it has no count line, so a dump cut short would not show"},
        {many + "--------------\n1200 total convars/concommands\n",
         "1,200 rows from DUMP; its count line confirms them"},
    };
    const fs::path dump = m_root / "dump.txt";
    const fs::path outdir = m_root / "out";
    fs::create_directories(outdir);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        writeFile(dump, c.dump);
        std::ostringstream out;
        runCommand(consoleCommand(), {dump.string(), outdir.string()}, out);
        std::string said = "read " + c.said + "\n";
        said.replace(said.find("DUMP"), 4, tvt::shownPath(dump.string()));
        EXPECT_TRUE(out.str().starts_with(said)) << out.str();
    }
}

TEST_F(ConsoleCommand, RefusesWrongArgumentsAndAMissingFolder)
{
    const fs::path dump = m_root / "dump.txt";
    writeFile(dump, "say : cmd :  : \n");
    std::ostringstream out;
    EXPECT_THROW(runCommand(consoleCommand(), {dump.string()}, out), CommandLineError);
    EXPECT_THROW(runCommand(consoleCommand(), {dump.string(), m_root.string(), "x"}, out),
                 CommandLineError);
    try {
        runCommand(consoleCommand(), {dump.string(), (m_root / "nowhere").string()}, out);
        FAIL() << "wrote into a folder that does not exist";
    } catch (const DocgenError& error) {
        EXPECT_EQ(std::string(error.what()),
                  tvt::shownPath((m_root / "nowhere").string()) + ": no such folder");
    }
    EXPECT_FALSE(fs::exists(m_root / "nowhere"));
}

} // namespace
} // namespace docgen
