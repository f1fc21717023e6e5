// The writer behind every docgen command: all targets written whole or none, never through a
// link, never into something that is not a regular file, and no temporary file left behind.
#include "AtomicFile.h"
#include "DocgenCommand.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

namespace docgen {
namespace {

namespace fs = std::filesystem;

class AtomicFile : public ScratchFolder {
protected:
    AtomicFile() : ScratchFolder("docgen-atomic-") {}

    // Whatever the writer left of its temporary files in the folder.
    std::vector<std::string> leftovers() const
    {
        std::vector<std::string> found;
        for (const std::string& name : entries(m_root))
            if (name.find(".docgen-") != std::string::npos)
                found.push_back(name);
        return found;
    }
};

TEST_F(AtomicFile, RefusesWhatIsNotARegularFileAndLeavesEveryFileAsItWas)
{
    struct Case {
        const char* what;
        bool posixOnly;
        std::function<fs::path(const fs::path& root)> makeSecondTarget; // gives the second target
        std::string expected;                                           // in the message
        std::function<bool(const fs::path& target)> unchanged;
    };
    const fs::path victim = m_root / "victim.txt";
    const auto victimUnchanged = [&](const fs::path&) { return readFile(victim) == "victim"; };
    const Case cases[] = {
        {"a folder", false,
         [](const fs::path& root) {
             fs::create_directory(root / "folder");
             return root / "folder";
         },
         ": is a folder, not a regular file; it is left as it is",
         [](const fs::path& target) { return fs::is_directory(target) && fs::is_empty(target); }},
        {"a symbolic link", true,
         [&](const fs::path& root) {
             fs::create_symlink(victim, root / "link.rtf");
             return root / "link.rtf";
         },
         ": is a symbolic link, not a regular file", victimUnchanged},
#ifndef _WIN32
        {"a FIFO", true,
         [](const fs::path& root) {
             ::mkfifo((root / "fifo.rtf").c_str(), 0600);
             return root / "fifo.rtf";
         },
         ": is a FIFO, not a regular file",
         [](const fs::path& target) { return fs::is_fifo(fs::symlink_status(target)); }},
        // A device node of its own (the one /dev/full is), never a real one of the system; only
        // the superuser can make one, and elsewhere the case makes a FIFO again.
        {"a device", true,
         [](const fs::path& root) {
             const fs::path node = root / "full.rtf";
             if (::mknod(node.c_str(), S_IFCHR | 0600, makedev(1, 7)) != 0)
                 ::mkfifo(node.c_str(), 0600);
             return node;
         },
         ", not a regular file",
         [](const fs::path& target) {
             const fs::file_status status = fs::symlink_status(target);
             return fs::is_character_file(status) || fs::is_fifo(status);
         }},
#endif
    };
    for (const Case& c : cases) {
#ifdef _WIN32
        if (c.posixOnly)
            continue; // no links, FIFOs or devices a test can make on Windows
#endif
        SCOPED_TRACE(c.what);
        fs::remove_all(m_root);
        fs::create_directories(m_root);
        writeFile(victim, "victim");
        writeFile(m_root / "first.rtf", "old first");
        const fs::path second = c.makeSecondTarget(m_root);
        try {
            writeFilesAtomically({{m_root / "first.rtf", "new first"}, {second, "new second"}});
            ADD_FAILURE() << "wrote into " << c.what;
        } catch (const DocgenError& error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos)
                << error.what();
        }
        EXPECT_EQ(readFile(m_root / "first.rtf"), "old first") << "the first target was replaced";
        EXPECT_TRUE(c.unchanged(second));
        EXPECT_EQ(leftovers(), std::vector<std::string>{});
    }
}

TEST_F(AtomicFile, WritesNeverThroughALinkPlantedWhereTheTemporaryFileUsedToGo)
{
    const fs::path victim = m_root / "victim.txt";
    writeFile(victim, "victim");
    std::error_code linkError;
    fs::create_symlink(victim, m_root / ".listing.rtf.docgen-tmp", linkError);
    if (linkError)
        GTEST_SKIP() << "no symbolic links here (" << linkError.message() << ")";
    writeFilesAtomically({{m_root / "listing.rtf", "the listing"}});
    EXPECT_EQ(readFile(m_root / "listing.rtf"), "the listing");
    EXPECT_EQ(readFile(victim), "victim");
    EXPECT_TRUE(fs::is_symlink(m_root / ".listing.rtf.docgen-tmp")) << "left as it was planted";
}

TEST_F(AtomicFile, ReplacesEveryTargetAndNamesTheSystemsReasonWhenItCannot)
{
    writeFile(m_root / "a.rtf", "old a");
    writeFilesAtomically({{m_root / "a.rtf", "new a"}, {m_root / "b.rtf", "new b"}});
    EXPECT_EQ(readFile(m_root / "a.rtf"), "new a");
    EXPECT_EQ(readFile(m_root / "b.rtf"), "new b");

    try {
        writeFilesAtomically({{m_root / "a.rtf", "newer a"}, {m_root / "missing" / "c.rtf", "c"}});
        FAIL() << "wrote into a folder that is not there";
    } catch (const DocgenError& error) {
        EXPECT_EQ(std::string(error.what()), (m_root / "missing" / "c.rtf").string() +
                                                 ": cannot be written (" +
                                                 std::generic_category().message(ENOENT) + ")");
    }
    EXPECT_EQ(readFile(m_root / "a.rtf"), "new a");
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

TEST(TerminalText, ShowsControlCharactersEscapedAndKeepsLineBreaks)
{
    EXPECT_EQ(terminalSafe("bad\x1b[2Jname\tx\x7f\nnext"), "bad\\x1b[2Jname\\x09x\\x7f\nnext");
}

} // namespace
} // namespace docgen
