// The descriptor calls through which a file the user named is read: what an open file is, and
// reads and seeks anywhere in it.
#include "platform/FileDescriptor.h"

#include "platform/Utf8Path.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace tvt {
namespace {

namespace fs = std::filesystem;

class FileDescriptorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A name past 7-bit ASCII, which reaches Windows' C library only as a wide path.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder = fs::temp_directory_path() /
                   pathFromUtf8(std::string("tvt-descriptor-\xc5\x81\xc3\xb3\x64\xc5\xba-") +
                                test->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    static void write(const fs::path& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    fs::path m_folder;
};

TEST_F(FileDescriptorTest, OpensWhatIsThereAndTellsWhetherItIsARegularFile)
{
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make; // puts something at the path
        int error;                                 // errno of the open; 0 when it opens
        bool regular;
        std::uint64_t size; // of a regular file
    };
    std::vector<Case> cases = {
        {"a file", [](const fs::path& at) { write(at, "cvar list\r\n"); }, 0, true, 11},
        {"an empty file", [](const fs::path& at) { write(at, ""); }, 0, true, 0},
        {"nothing", [](const fs::path&) {}, ENOENT, false, 0},
    };
#ifndef _WIN32 // Windows opens no folder for reading, and has no FIFO
    const std::vector<Case> posixCases = {
        {"a folder", [](const fs::path& at) { fs::create_directory(at); }, 0, false, 0},
        // Opened at once, with no writer to wait for.
        {"a FIFO", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, 0, false,
         0},
    };
    cases.insert(cases.end(), posixCases.begin(), posixCases.end());
#endif
    const fs::path path = m_folder / pathFromUtf8("d\xc3\xbcmp.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(path);
        c.make(path);
        errno = 0;
        const int fd = openForReading(path);
        if (c.error != 0) {
            EXPECT_LT(fd, 0);
            EXPECT_EQ(errno, c.error);
            continue;
        }
        ASSERT_GE(fd, 0) << "errno " << errno;
        DescriptorStatus status;
        status.regular = !c.regular; // so that a status left as it was shows
        EXPECT_TRUE(statusOfDescriptor(fd, status));
        EXPECT_EQ(status.regular, c.regular);
        if (c.regular) {
            EXPECT_EQ(status.size, c.size);
        }
        closeDescriptor(fd);
    }
}

// The pack reader seeks and reads anywhere, byte for byte; a read past the end gives what is
// left, then nothing.
TEST_F(FileDescriptorTest, ReadsAndSeeksAnywhere)
{
    std::string bytes(200'000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>('a' + i % 26);
    // A CR LF, which a read in text mode would make a LF, and a Ctrl-Z, at which it would stop.
    bytes.replace(4, 3, "\r\n\x1a");
    const fs::path path = m_folder / "pack000.vpk";
    write(path, bytes);
    const int fd = openForReading(path);
    ASSERT_GE(fd, 0) << "errno " << errno;
    std::string got(8, '?');
    ASSERT_EQ(readFromDescriptor(fd, got.data(), got.size()), 8);
    EXPECT_EQ(got, bytes.substr(0, 8));
    for (const long long at : {199'990LL, 3LL, 65'530LL}) {
        SCOPED_TRACE(at);
        EXPECT_EQ(seekDescriptor(fd, at), at);
        ASSERT_EQ(readFromDescriptor(fd, got.data(), got.size()), 8);
        EXPECT_EQ(got, bytes.substr(static_cast<std::size_t>(at), 8));
    }
    std::string past(20, '?');
    EXPECT_EQ(seekDescriptor(fd, 199'995), 199'995);
    EXPECT_EQ(readFromDescriptor(fd, past.data(), past.size()), 5);
    EXPECT_EQ(past.substr(0, 5), bytes.substr(199'995));
    EXPECT_EQ(readFromDescriptor(fd, past.data(), past.size()), 0) << "at the end";
    closeDescriptor(fd);
}

} // namespace
} // namespace tvt
