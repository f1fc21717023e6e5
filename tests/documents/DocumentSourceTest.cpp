#include "documents/DocumentSource.h"
#include "documents/QuotedField.h"
#include "documents/StoredFormReader.h"
#include "documents/StoredFormWriter.h"
#include "platform/Utf8Path.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tvt {
namespace {

namespace fs = std::filesystem;

std::u16string textOf(std::string_view storedForm)
{
    std::u16string text;
    readStoredFormText(storedForm, text);
    return text;
}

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

    // A cvar list of the user's, a model listing that is not in the stored form, and a help
    // document, which is never taken.
    void writeMixedFolder()
    {
        write("cvar-list.rtf", writeStoredForm({{"my own cvar list"}, {"second\tline"}}));
        write("model-listing.rtf", "{\\rtf1 {unclosed");
        write("help.rtf", writeStoredForm({{"not the program's help"}}));
    }

    void expectMixedFolderTaken(const DocumentSource& source,
                                const std::vector<std::string>& problems)
    {
        EXPECT_EQ(source.text(DocumentId::CvarList)->text, u"my own cvar list\nsecond\tline\n");
        EXPECT_TRUE(source.isOwn(DocumentId::CvarList));
        for (const DocumentId id :
             {DocumentId::ModelListing, DocumentId::Help, DocumentId::PackListing}) {
            EXPECT_FALSE(source.isOwn(id));
            EXPECT_EQ(source.text(id)->text, textOf(storedForm(id))) << "built in";
        }
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(
            problems[0].rfind(shownPath(utf8Path(folder / "model-listing.rtf")) + ": byte ", 0), 0u)
            << problems[0];
    }

    fs::path folder;
};

TEST_F(DocumentSourceTest, TakesTheUsersDocumentsFoundAndKeepsTheRestBuiltIn)
{
    writeMixedFolder();
    std::vector<std::string> problems;
    const DocumentSource source = DocumentSource::fromFolder(folder, problems);
    expectMixedFolderTaken(source, problems);
    EXPECT_EQ(source.folderProblems(), problems);

    std::vector<std::string> missing;
    DocumentSource::fromFolder(folder / "nowhere", missing);
    EXPECT_EQ(missing, std::vector<std::string>{shownPath(utf8Path(folder / "nowhere")) +
                                                ": no such folder"});
}

// Read beside the program's start, the folder gives what it gives read at once, and says so
// once it is read; the files may go away meanwhile, as they are read only once.
TEST_F(DocumentSourceTest, AFolderReadBesideGivesTheSameOnceRead)
{
    writeMixedFolder();
    std::atomic<int> told{0};
    DocumentSource source = DocumentSource::readingFolder(folder, [&] { ++told; });
    const std::vector<std::string> problems = source.folderProblems(); // waits for the reading
    EXPECT_EQ(told, 1);
    fs::remove_all(folder);
    expectMixedFolderTaken(source, problems);

    DocumentSource moved = std::move(source); // as main keeps it
    EXPECT_TRUE(moved.isOwn(DocumentId::CvarList));

    DocumentSource none = DocumentSource::readingFolder(folder);
    EXPECT_EQ(none.folderProblems(),
              std::vector<std::string>{shownPath(utf8Path(folder)) + ": no such folder"});
}

// A user's document is read as it is checked, once: every window given it shares that one text.
// A text read from a stored form (built in, or a game's) is shared while anyone holds it, and
// read anew for a new form.
TEST_F(DocumentSourceTest, AUsersDocumentIsOneTextSharedByAllWhoShowIt)
{
    write("command-list.rtf", writeStoredForm({{"my own command list"}}));
    std::vector<std::string> problems;
    const DocumentSource source = DocumentSource::fromFolder(folder, problems);
    fs::remove(folder / "command-list.rtf");
    const SharedText first = source.text(DocumentId::CommandList);
    EXPECT_EQ(source.text(DocumentId::CommandList).get(), first.get());
    EXPECT_EQ(first->text, u"my own command list\n");
    EXPECT_EQ(first->lineStarts, (std::vector<std::int32_t>{0, 20}));

    const SharedText builtIn = source.text(DocumentId::CvarList);
    EXPECT_EQ(source.text(DocumentId::CvarList).get(), builtIn.get());

    DocumentSource game;
    const SharedText shipped = game.text(DocumentId::ModelListing);
    game.setOwn(DocumentId::ModelListing, writeStoredForm({{"a game's model listing"}}));
    const SharedText own = game.text(DocumentId::ModelListing);
    EXPECT_EQ(own->text, u"a game's model listing\n");
    EXPECT_EQ(game.text(DocumentId::ModelListing).get(), own.get());
    EXPECT_NE(shipped->text, own->text) << "the text shown before stays as it was";
}

// A document file is decoded as it is read, a block at a time: one of several blocks gives the
// text and line starts its stored form gives read whole, and a fault of its stored form past the
// first block is named at its byte, as it would be in a file read whole.
TEST_F(DocumentSourceTest, AFileOfManyBlocksIsDecodedAsItIsRead)
{
    DocumentLines lines;
    for (int i = 0; i < 4'000; ++i)
        lines.push_back({"cvar_" + std::to_string(i) + std::string(i % 97, 'x') + "\t{" +
                         std::to_string(i * 7) + "}"});
    const std::string form = writeStoredForm(lines);
    ASSERT_GT(form.size(), 3u * 64 * 1024);
    write("cvar-list.rtf", form);
    const std::size_t fault = form.find("\\par ", 100'000); // in the second block
    const std::string faulty = form.substr(0, fault) + "\\'zz" + form.substr(fault);
    write("command-list.rtf", faulty);
    std::vector<std::string> problems;
    const DocumentSource source = DocumentSource::fromFolder(folder, problems);
    const SharedText read = source.text(DocumentId::CvarList);
    EXPECT_EQ(read->text, textOf(form));
    EXPECT_EQ(read->lineStarts, lineStarts(read->text));
    EXPECT_EQ(read->lineStarts.size(), lines.size() + 1);
    EXPECT_FALSE(source.isOwn(DocumentId::CommandList));
    EXPECT_EQ(problems,
              std::vector<std::string>{shownPath(utf8Path(folder / "command-list.rtf")) +
                                       ": byte " + std::to_string(fault) +
                                       ": \"\\'\" is not followed by two hexadecimal digits"});
}

} // namespace
} // namespace tvt
