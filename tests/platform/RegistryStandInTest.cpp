#include "platform/qt/RegistryStandIn.h"

#include "about/SystemInfoLauncher.h"
#include "platform/qt/QtFileSystemService.h"
#include "support/FakeMessageBoxService.h"
#include "support/FakeProcessService.h"

#include <array>
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace tvt {
namespace {

// The value the system information launcher asks for.
const RegistryValueName kSystemInfoValue{SystemInfoLauncher::kMsinfoKey,
                                         SystemInfoLauncher::kMsinfoValue};

namespace fs = std::filesystem;
using ::testing::ElementsAre;

class RegistryStandInTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "tvt-registry-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
    }
    void TearDown() override { fs::remove_all(m_root); }

    // Makes folder/name under the test's folder, executable or not; returns its full path.
    std::string install(const std::string& folder, const std::string& name,
                        fs::perms permissions = fs::perms::owner_all)
    {
        fs::create_directories(m_root / folder);
        const fs::path program = m_root / folder / name;
        std::ofstream(program) << "#!/bin/sh\n";
        fs::permissions(program, permissions);
        return program.string();
    }
    std::string folder(const std::string& name) const { return (m_root / name).string(); }

    // The PATH value as the launcher would read it.
    std::optional<std::string> pathValue(RegistryStandIn& registry)
    {
        const auto key =
            registry.openKey(RegistryService::Root::LocalMachine, SystemInfoLauncher::kMsinfoKey);
        if (!key)
            return std::nullopt;
        std::array<std::uint8_t, 1024> buffer{};
        const auto value = registry.queryValue(*key, "PATH", buffer);
        registry.closeKey(*key);
        if (!value)
            return std::nullopt;
        EXPECT_EQ(value->type, RegistryService::kTextType);
        EXPECT_GE(value->size, 1u);
        EXPECT_EQ(buffer[value->size - 1], 0) << "no closing zero byte";
        return std::string(buffer.begin(), buffer.begin() + std::ptrdiff_t(value->size - 1));
    }

    fs::path m_root;
};

TEST_F(RegistryStandInTest, ThePreferredProgramWinsWhereverItStandsOnThePath)
{
    install("a", "gnome-system-monitor");
    const std::string hardinfo = install("b", "hardinfo");
    RegistryStandIn registry(kSystemInfoValue, folder("a") + ":" + folder("b"));
    EXPECT_EQ(pathValue(registry), hardinfo);
}

TEST_F(RegistryStandInTest, TheFirstFolderOnThePathWinsForTheSameProgram)
{
    const std::string first = install("a", "kinfocenter");
    install("b", "kinfocenter");
    RegistryStandIn registry(kSystemInfoValue, folder("a") + ":" + folder("b") + "/");
    EXPECT_EQ(pathValue(registry), first);
}

TEST_F(RegistryStandInTest, SkipsWhatCannotBeRun)
{
    install("plain", "hardinfo", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_directories(m_root / "folder" / "hardinfo");
    const std::string runnable = install("runnable", "gnome-system-monitor");
    RegistryStandIn registry(kSystemInfoValue,
                             folder("plain") + ":" + folder("folder") + ":" + folder("runnable"));
    EXPECT_EQ(pathValue(registry), runnable);
}

TEST_F(RegistryStandInTest, RelativeAndEmptyPathEntriesAreNotSearched)
{
    install("relative", "hardinfo");
    const fs::path previous = fs::current_path();
    fs::current_path(m_root);
    RegistryStandIn registry(kSystemInfoValue, "relative::.:" + folder("nothing-here"));
    EXPECT_EQ(pathValue(registry), std::nullopt);
    fs::current_path(previous);
}

TEST_F(RegistryStandInTest, AnswersOnlyThePathValueOfTheSystemInformationKey)
{
    install("a", "hardinfo");
    RegistryStandIn registry(kSystemInfoValue, folder("a"));
    EXPECT_EQ(
        registry.openKey(RegistryService::Root::LocalMachine, SystemInfoLauncher::kLocationKey),
        std::nullopt);
    EXPECT_EQ(registry.openKey(RegistryService::Root::LocalMachine, "SOFTWARE"), std::nullopt);
    const auto key =
        registry.openKey(RegistryService::Root::LocalMachine, SystemInfoLauncher::kMsinfoKey);
    ASSERT_TRUE(key);
    std::array<std::uint8_t, 1024> buffer{};
    EXPECT_EQ(registry.queryValue(*key, "MSINFO", buffer), std::nullopt);
    EXPECT_EQ(registry.queryValue(*key, "path", buffer), std::nullopt);
    registry.closeKey(*key);
}

TEST_F(RegistryStandInTest, AProgramPathLongerThanTheBufferIsNotFound)
{
    install("a", "hardinfo");
    RegistryStandIn registry(kSystemInfoValue, folder("a"));
    const auto key =
        registry.openKey(RegistryService::Root::LocalMachine, SystemInfoLauncher::kMsinfoKey);
    ASSERT_TRUE(key);
    std::array<std::uint8_t, 8> small{};
    EXPECT_EQ(registry.queryValue(*key, "PATH", small), std::nullopt);
    registry.closeKey(*key);
}

TEST_F(RegistryStandInTest, TheLauncherStartsTheProgramFoundOrShowsItsMessage)
{
    FakeProcessService processes;
    FakeMessageBoxService messages;
    QtFileSystemService files;

    RegistryStandIn none(kSystemInfoValue, folder("empty"));
    SystemInfoLauncher(none, files, processes, messages).StartSysInfo();
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(processes.attempts.empty());

    const std::string program = install("bin", "kinfocenter");
    processes.programs.insert(program);
    RegistryStandIn installed(kSystemInfoValue, folder("bin"));
    SystemInfoLauncher(installed, files, processes, messages).StartSysInfo();
    EXPECT_THAT(processes.started, ElementsAre(program));
    EXPECT_EQ(messages.shown.size(), 1u);
}

} // namespace
} // namespace tvt
