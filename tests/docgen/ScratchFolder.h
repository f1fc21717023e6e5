#pragma once

#include <gtest/gtest.h>

#include "documents/StoredFormReader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace docgen {

// The bytes of a file ("" when there is none).
inline std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes a file whole, making its folders first.
inline void writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The lines of a document in the stored form.
inline std::vector<std::string> documentLines(const std::filesystem::path& rtf)
{
    const tvt::StoredFormReadResult read = tvt::readStoredForm(readFile(rtf));
    EXPECT_TRUE(read.ok()) << rtf.string() << ": " << read.error;
    std::vector<std::string> lines;
    for (const tvt::DocumentLine& line : read.lines)
        lines.push_back(line.text);
    return lines;
}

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
