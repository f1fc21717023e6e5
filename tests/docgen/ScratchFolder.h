#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace docgen {

// A folder of its own for each test under the system's temporary folder, removed afterwards.
class ScratchFolder : public ::testing::Test {
protected:
    explicit ScratchFolder(std::string prefix) : m_prefix(std::move(prefix)) {}

    void SetUp() override
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_root = std::filesystem::temp_directory_path() /
                 (m_prefix + std::to_string(::getpid()) + "-" + test->name());
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root);
    }
    void TearDown() override { std::filesystem::remove_all(m_root); }

    // The names in a folder, sorted.
    static std::vector<std::string> entries(const std::filesystem::path& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path m_root;

private:
    std::string m_prefix;
};

} // namespace docgen
