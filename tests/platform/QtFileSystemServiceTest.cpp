#include "platform/qt/QtFileSystemService.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

namespace tvt {
namespace {

namespace fs = std::filesystem;

TEST(QtFileSystemServiceTest, OnlyAnExistingFileCounts)
{
    std::string pattern = (fs::temp_directory_path() / "tvt-files-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    std::ofstream(root / "MSINFO32.EXE") << "x";
    fs::create_directories(root / "folder");

    QtFileSystemService files;
    EXPECT_TRUE(files.fileExists((root / "MSINFO32.EXE").string()));
    EXPECT_FALSE(files.fileExists((root / "folder").string()));
    EXPECT_FALSE(files.fileExists((root / "missing").string()));
    EXPECT_FALSE(files.fileExists(""));
    // A zero byte must not cut the path down to one that exists.
    EXPECT_FALSE(files.fileExists((root / "MSINFO32.EXE").string() + std::string("\0.x", 3)));
    fs::remove_all(root);
}

} // namespace
} // namespace tvt
