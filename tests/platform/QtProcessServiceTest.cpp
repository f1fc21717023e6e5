#include "platform/qt/QtProcessService.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>
#include <unistd.h>

namespace tvt {
namespace {

namespace fs = std::filesystem;

class QtProcessServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "tvt-start-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
    }
    void TearDown() override { fs::remove_all(m_root); }

    // A program that writes its arguments' count and its parent's process id into a marker.
    fs::path program(const std::string& name, fs::perms permissions = fs::perms::owner_all)
    {
        const fs::path path = m_root / name;
        std::ofstream(path) << "#!/bin/sh\necho \"$# $PPID\" > '" << marker().string()
                            << ".part'\nmv '" << marker().string() << ".part' '"
                            << marker().string() << "'\n";
        fs::permissions(path, permissions);
        return path;
    }
    fs::path marker() const { return m_root / "started.txt"; }

    // The marker's text once the program has written it, or "" after a few seconds.
    std::string waitForMarker() const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!fs::exists(marker()) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::ifstream in(marker());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path m_root;
    QtProcessService processes;
};

TEST_F(QtProcessServiceTest, StartsTheProgramWithNoArgumentsAndDoesNotStayItsParent)
{
    EXPECT_TRUE(processes.startProgram(program("sysinfo").string()));
    const std::string written = waitForMarker();
    ASSERT_FALSE(written.empty()) << "the program did not run";
    std::istringstream fields(written);
    int arguments = -1;
    long parent = -1;
    fields >> arguments >> parent;
    EXPECT_EQ(arguments, 0);
    EXPECT_NE(parent, long(::getpid()));
}

TEST_F(QtProcessServiceTest, ThePathIsOneFileNameNotACommandLine)
{
    const fs::path odd = program("sys info; touch injected");
    EXPECT_TRUE(processes.startProgram(odd.string()));
    EXPECT_FALSE(waitForMarker().empty());
    EXPECT_FALSE(fs::exists(m_root / "injected"));
    EXPECT_FALSE(fs::exists(fs::current_path() / "injected"));
}

TEST_F(QtProcessServiceTest, ReportsWhatCouldNotStart)
{
    const fs::path plain = program("plain", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_directories(m_root / "folder");
    const std::string cases[] = {
        (m_root / "missing").string(),
        plain.string(),
        (m_root / "folder").string(),
        "",
        program("cut").string() + std::string("\0.x", 3),
    };
    for (const std::string& path : cases)
        EXPECT_FALSE(processes.startProgram(path)) << path;
    EXPECT_FALSE(fs::exists(marker()));
}

} // namespace
} // namespace tvt
