#include "documents/FolderScan.h"

#include "documents/QuotedField.h"
#include "platform/Utf8Path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace tvt {
namespace {

// A path as the messages name it.
std::string shownIn(const std::filesystem::path& path) { return shownPath(utf8Path(path)); }

namespace fs = std::filesystem;

class FolderScanTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::temp_directory_path() / (std::string("tvt-folder-scan-") + test->name());
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path at(const std::string& relative) const { return root / pathFromUtf8(relative); }

    void writeFile(const std::string& relative, std::size_t bytes) const
    {
        fs::create_directories(at(relative).parent_path());
        std::ofstream(at(relative), std::ios::binary) << std::string(bytes, 'x');
    }

    fs::path root;
};

// Each kind of entry comes out as it always has: a regular file with its size, an empty folder
// as one, and every link (to a file, to a folder, to nothing) and special file left out by name,
// the link to a folder not followed into it.
TEST_F(FolderScanTest, ListsFilesWithTheirSizesAndNamesWhatItLeavesOut)
{
    writeFile("readme.txt", 1200);
    writeFile("Łódź/ö teeth.tth", 10);
    writeFile("Łódź/ゲーム/empty.vmt", 0);
    fs::create_directories(at("nothing here"));
    std::error_code linkError;
    fs::create_symlink(at("readme.txt"), at("Łódź/link.txt"), linkError);
    if (!linkError)
        fs::create_directory_symlink(at("Łódź"), at("loop"), linkError);
    if (!linkError)
        fs::create_symlink(at("gone.txt"), at("dangling"), linkError);
#ifdef _WIN32
    // Only a privileged user may make a link on Windows (under wine nobody may): without them
    // the rest is scanned all the same.
    const bool links = !linkError;
#else
    ASSERT_FALSE(linkError) << linkError.message();
    const bool links = true;
    ASSERT_EQ(::mkfifo(at("pipe").c_str(), 0600), 0);
#endif

    const FolderScanResult scan = scanFolder(root);
    std::vector<ManifestEntry> entries = scan.entries;
    std::sort(entries.begin(), entries.end(),
              [](const ManifestEntry& a, const ManifestEntry& b) { return a.path < b.path; });
    const std::vector<ManifestEntry> expected = {
        {"nothing here", 0, ManifestEntryKind::EmptyFolder},
        {"readme.txt", 1200, ManifestEntryKind::File},
        {"Łódź/ö teeth.tth", 10, ManifestEntryKind::File},
        {"Łódź/ゲーム/empty.vmt", 0, ManifestEntryKind::File},
    };
    EXPECT_EQ(entries, expected);
    EXPECT_TRUE(scan.unreadable.empty());

    std::vector<std::string> skipped = scan.skipped;
    std::sort(skipped.begin(), skipped.end());
    std::vector<std::string> expectedSkipped;
    if (links)
        for (const char* link : {"Łódź/link.txt", "loop", "dangling"})
            expectedSkipped.push_back(shownIn(at(link)) + ": a symbolic link, not followed");
#ifndef _WIN32
    expectedSkipped.push_back(shownIn(at("pipe")) +
                              ": not a regular file or folder (a FIFO, socket or device)");
#endif
    std::sort(expectedSkipped.begin(), expectedSkipped.end());
    EXPECT_EQ(skipped, expectedSkipped);
}

// A folder that holds only what is left out is an empty folder of the listing; a root that is
// not a folder is named.
TEST_F(FolderScanTest, AFolderOfOnlyLinksIsEmptyAndARootThatIsNoFolderIsNamed)
{
    fs::create_directories(at("links"));
    writeFile("file.vmt", 3);
    std::error_code linkError;
    fs::create_symlink(at("file.vmt"), at("links/to file"), linkError);
    if (linkError)
        GTEST_SKIP() << "no symbolic links here (" << linkError.message() << ")";
    const FolderScanResult scan = scanFolder(root);
    // The root's files come before what its folders hold, whatever order the system lists them.
    EXPECT_EQ(scan.entries, (std::vector<ManifestEntry>{
                                {"file.vmt", 3, ManifestEntryKind::File},
                                {"links", 0, ManifestEntryKind::EmptyFolder},
                            }));

    const FolderScanResult notAFolder = scanFolder(at("file.vmt"));
    EXPECT_EQ(notAFolder.unreadable,
              std::vector<std::string>{shownIn(at("file.vmt")) + ": not a folder"});
}

} // namespace
} // namespace tvt
