// What a folder's entry is, as a scan of the folder sees it: the entry itself, not what a link
// leads to, and a regular file's size.
#include "platform/EntryStatus.h"

#include "docgen/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace tvt {
namespace {

namespace fs = std::filesystem;

class EntryStatusTest : public docgen::ScratchFolder {
protected:
    EntryStatusTest() : ScratchFolder("tvt-entry-status-") {}

    static void write(const fs::path& path, std::size_t bytes)
    {
        std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
    }
};

TEST_F(EntryStatusTest, TellsWhatTheEntryItselfIs)
{
    const fs::path file = m_root / "file.vmt";
    write(file, 1200);
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make; // puts the entry at the path
        fs::file_type type;
        std::uintmax_t size;
    };
    std::vector<Case> cases = {
        {"a file", [](const fs::path& at) { write(at, 5); }, fs::file_type::regular, 5},
        {"an empty file", [](const fs::path& at) { write(at, 0); }, fs::file_type::regular, 0},
        {"a folder", [](const fs::path& at) { fs::create_directory(at); }, fs::file_type::directory,
         0},
    };
#ifndef _WIN32 // only a privileged user makes a link on Windows, and there is no FIFO
    const std::vector<Case> posixCases = {
        // A link is not followed: neither the file's type nor its size.
        {"a link to a file", [&](const fs::path& at) { fs::create_symlink(file, at); },
         fs::file_type::symlink, 0},
        {"a link to nothing",
         [&](const fs::path& at) { fs::create_symlink(m_root / "gone.vmt", at); },
         fs::file_type::symlink, 0},
        {"a FIFO", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
         fs::file_type::unknown, 0},
    };
    cases.insert(cases.end(), posixCases.begin(), posixCases.end());
#endif
    const fs::path path = m_root / "entry";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(path);
        c.make(path);
        const EntryStatus got = entryStatus(fs::directory_entry(path));
        EXPECT_FALSE(got.error) << got.error.message();
        EXPECT_EQ(got.type, c.type);
        EXPECT_EQ(got.size, c.size);
    }
}

// An entry that went between the listing and the look at it is named as unreadable.
TEST_F(EntryStatusTest, AnEntryGoneSinceItWasListedIsAnError)
{
    const fs::path path = m_root / "file.vmt";
    write(path, 5);
    const fs::directory_entry listed(path);
    fs::remove(path);
    const EntryStatus got = entryStatus(listed);
    EXPECT_EQ(got.error, std::errc::no_such_file_or_directory) << got.error.message();
    EXPECT_NE(got.type, fs::file_type::regular);
    EXPECT_EQ(got.size, 0u);
}

} // namespace
} // namespace tvt
