// docgen scan: the manifest of a real folder, refused at the source where listing would refuse it.
#include "ScanCommand.h"
#include "CommandRun.h"
#include "ListingCommand.h"
#include "ScratchFolder.h"

#include "documents/QuotedField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace docgen {
namespace {

namespace fs = std::filesystem;

class ScanCommand : public ScratchFolder {
protected:
    ScanCommand() : ScratchFolder("docgen-scan-") {}

    void TearDown() override
    {
        // A test locks a folder; open it again so that it can be removed.
        std::error_code ignored;
        fs::permissions(m_root / "tree" / "locked", fs::perms::owner_all, ignored);
        ScratchFolder::TearDown();
    }
};

// What scan accepts, listing accepts and shows as it is; what listing would refuse, scan
// refuses at the source, naming the file.
TEST_F(ScanCommand, AgreesWithListingOnAwkwardNames)
{
    const std::vector<std::string> accepted = {
        "temp teeth.tth",
        "#hash;semi{brace}.vmt",
        "d\xc3\xa9j\xc3\xa0 vu.vmt",
        "\xe6\x97\xa5\xe6\x9c\xac.vmt",
        "\xe2\x82\xac.wav",
    };
    const fs::path tree = m_root / "tree";
    for (const std::string& name : accepted)
        writeFile(tree / "npc" / fs::path(std::u8string(name.begin(), name.end())), "x");
    fs::create_directories(tree / "npc" / "only a link");
    std::error_code linkError;
    fs::create_symlink(tree / "npc" / accepted[0], tree / "npc" / "only a link" / "link.tth",
                       linkError);

    const fs::path manifest = m_root / "tree.manifest";
    ASSERT_EQ(run(scanCommand(), {tree.string(), manifest.string()}), "");
    const fs::path listing = m_root / "tree.rtf";
    ASSERT_EQ(run(listingCommand(), {manifest.string(), listing.string(), "--root", "R:\\"}), "");
    const std::vector<std::string> lines = documentLines(listing);
    for (const std::string& name : accepted)
        EXPECT_NE(std::find(lines.begin(), lines.end(), name), lines.end()) << name;
    // The folder whose one entry, a link, is skipped is an empty folder of the count.
    EXPECT_EQ(lines[0], "R:\\\t-------\t1\t0\t0\t0");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "R:\\npc\\only a link\\\t-------\t0\t0\t0\t0"),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "R:\\npc\\\t-------\t1\t5\t5\t5"), lines.end());

#ifndef _WIN32 // Windows names hold neither a backslash nor control characters
    struct Refused {
        std::string name;
        std::string why;
    };
    const Refused refused[] = {
        {"back\\slash.vmt",
         "the name holds a \"\\\", which a manifest reads as a folder separator"},
        {"esc\x1b[2J.vmt", "the name holds control character code 27"},
        {"trailing\\", "the name holds a \"\\\", which a manifest reads as a folder separator"},
    };
    for (const Refused& r : refused) {
        const fs::path bad = m_root / "bad";
        fs::remove_all(bad);
        writeFile(bad / r.name, "x");
        fs::remove(manifest);
        const std::string message = run(scanCommand(), {bad.string(), manifest.string()});
        EXPECT_NE(message.find(tvt::shownPath((bad / r.name).string()) + ": " + r.why),
                  std::string::npos)
            << message;
        EXPECT_FALSE(fs::exists(manifest)) << r.name;
    }
#endif
}

// Sizes that add up past what a total holds: scan refuses them as listing would, naming the file
// on whose line listing would stop, and writes no manifest; up to the largest total both go on.
TEST_F(ScanCommand, RefusesSizesThatListingWouldNotAddUp)
{
    // Sparse files of 2^63 - 1 bytes take a file system that holds them (tmpfs does, ext4 not).
    const fs::path shm = "/dev/shm";
    std::error_code error;
    if (!fs::is_directory(shm, error))
        GTEST_SKIP() << "no /dev/shm for files of 2^63 - 1 bytes";
    const fs::path tree = shm / ("docgen-sum-" + std::to_string(::getpid()));
    struct Removed {
        fs::path path;
        ~Removed()
        {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    } removed{tree};
    constexpr std::uintmax_t kLargest = 9223372036854775807u; // 2^63 - 1
    struct Case {
        std::vector<std::string> files;
        std::string refused; // the file named, or "" when the manifest is written
    };
    const std::vector<Case> cases = {
        {{"a.vpk", "b.vpk"}, ""}, // 2^64 - 2: the largest total but one
        {{"c.vpk", "a.vpk", "b.vpk"}, "c.vpk"},
    };
    for (const Case& c : cases) {
        fs::remove_all(tree);
        for (const std::string& name : c.files) {
            writeFile(tree / name, "");
            fs::resize_file(tree / name, kLargest, error);
            if (error)
                GTEST_SKIP() << "no sparse file of 2^63 - 1 bytes here: " << error.message();
        }
        const fs::path manifest = m_root / "tree.manifest";
        fs::remove(manifest);
        const std::string message = run(scanCommand(), {tree.string(), manifest.string()});
        if (c.refused.empty()) {
            EXPECT_EQ(message, "");
            EXPECT_EQ(run(listingCommand(), {manifest.string(), (m_root / "tree.rtf").string()}),
                      "");
            continue;
        }
        EXPECT_EQ(message, tvt::shownPath((tree / c.refused).string()) +
                               ": the sizes add up past 18446744073709551615 bytes, more than a "
                               "total can hold, so no manifest was written");
        EXPECT_FALSE(fs::exists(manifest));
    }
}

TEST_F(ScanCommand, ReportsWhatItCannotReadAndWritesNothing)
{
    const fs::path manifest = m_root / "tree.manifest";
    EXPECT_NE(run(scanCommand(), {(m_root / "missing").string(), manifest.string()})
                  .find(tvt::shownPath((m_root / "missing").string())),
              std::string::npos);
    EXPECT_FALSE(fs::exists(manifest));

#ifndef _WIN32 // a Windows name holds no TAB or line break, so a Windows tree has no such name
    // A name that a manifest line cannot hold is reported by its path.
    writeFile(m_root / "named" / "ok.vmt", "1");
    writeFile(m_root / "named" / "tab\there.vmt", "2");
    const std::string named = run(scanCommand(), {(m_root / "named").string(), manifest.string()});
    EXPECT_NE(named.find(tvt::shownPath((m_root / "named" / "tab\there.vmt").string()) +
                         ": the name holds a TAB or line break"),
              std::string::npos)
        << named;
    EXPECT_FALSE(fs::exists(manifest));
#endif
}

TEST_F(ScanCommand, ReportsAFolderItMayNotOpen)
{
    const fs::path manifest = m_root / "tree.manifest";
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no permission bits that keep a folder's owner out of it";
#else
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop the superuser, so no folder is unreadable";
#endif
    const fs::path locked = m_root / "tree" / "locked";
    writeFile(locked / "inside.vmt", "x");
    writeFile(m_root / "tree" / "open.vmt", "y");
    fs::permissions(locked, fs::perms::none);
    const std::string message = run(scanCommand(), {(m_root / "tree").string(), manifest.string()});
    EXPECT_NE(message.find("1 entry could not be read"), std::string::npos) << message;
    EXPECT_NE(message.find(tvt::shownPath(locked.string())), std::string::npos) << message;
    EXPECT_FALSE(fs::exists(manifest));
}

} // namespace
} // namespace docgen
