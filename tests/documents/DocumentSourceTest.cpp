#include "documents/DocumentSource.h"
#include "documents/StoredFormWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tvt {
namespace {

namespace fs = std::filesystem;

class DocumentSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::temp_directory_path() / (std::string("tvt-documents-") + test->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    void write(const char* name, const std::string& bytes)
    {
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }

    fs::path folder;
};

TEST_F(DocumentSourceTest, TakesTheUsersDocumentsFoundAndKeepsTheRestBuiltIn)
{
    const std::string cvars = writeStoredForm({{"my own cvar list"}});
    write("cvar-list.rtf", cvars);
    write("model-listing.rtf", "{\\rtf1 {unclosed");
    write("help.rtf", writeStoredForm({{"not the program's help"}}));
    std::vector<std::string> problems;
    const DocumentSource source = DocumentSource::fromFolder(folder, problems);

    EXPECT_EQ(source.storedForm(DocumentId::CvarList), cvars);
    EXPECT_TRUE(source.isOwn(DocumentId::CvarList));
    for (const DocumentId id :
         {DocumentId::ModelListing, DocumentId::Help, DocumentId::PackListing}) {
        EXPECT_FALSE(source.isOwn(id));
        EXPECT_EQ(source.storedForm(id), storedForm(id)) << "built in";
    }
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].rfind((folder / "model-listing.rtf").string() + ": byte ", 0), 0u)
        << problems[0];

    std::vector<std::string> missing;
    DocumentSource::fromFolder(folder / "nowhere", missing);
    EXPECT_EQ(missing,
              std::vector<std::string>{(folder / "nowhere").string() + ": no such folder"});
}

} // namespace
} // namespace tvt
