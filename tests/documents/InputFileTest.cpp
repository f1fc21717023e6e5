// What the program and docgen do with whatever the user put where a file is expected: a regular
// file is read, and everything else is refused at once, by name, without waiting or filling the
// memory.
#include "documents/InputFile.h"
#include "documents/DocumentSource.h"
#include "documents/QuotedField.h"
#include "documents/StoredFormReader.h"
#include "documents/StoredFormWriter.h"
#include "platform/Utf8Path.h"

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

class InputFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder =
            fs::temp_directory_path() /
            pathFromUtf8(std::string("tvt-input-\xc5\x81\xc3\xb3\x64\xc5\xba-") + test->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    static void write(const fs::path& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make; // puts something at the path
        std::string problem;                       // after "PATH: "
    };

    // Everything that is not a document, each put where one is expected.
    std::vector<Case> notDocuments() const
    {
        const fs::path other = folder / "other";
        std::vector<Case> cases = {
            {"a folder", [](const fs::path& at) { fs::create_directory(at); },
             "a folder, not a file"},
            {"nothing", [](const fs::path&) {}, "no such file"},
            // No real document comes near the limit: a larger one is refused before a byte is
            // read (here a sparse file, which takes no room on the disk).
            {"a file past the limit",
             [](const fs::path& at) {
                 write(at, "");
                 fs::resize_file(at, kInputFileLimit + 1);
             },
             "too large (257 MiB), and no document, manifest or dump may be over 256 MiB"},
        };
#ifndef _WIN32 // links, FIFOs and devices need privileges or do not exist there
        const std::vector<Case> unixCases = {
            {"a link to a folder",
             [=](const fs::path& at) {
                 fs::create_directory(other);
                 fs::create_symlink(other, at);
             },
             "a folder, not a file"},
            // Opened, it would wait for a writer for ever.
            {"a FIFO", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
             "not a regular file"},
            // Read, it would never end.
            {"a link to /dev/zero", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); },
             "not a regular file"},
            {"a link to /dev/urandom",
             [](const fs::path& at) { fs::create_symlink("/dev/urandom", at); },
             "not a regular file"},
            {"a dangling link", [=](const fs::path& at) { fs::create_symlink(other, at); },
             "a link to " + utf8Path(other) + ", which is not there"},
            {"a link to itself", [](const fs::path& at) { fs::create_symlink(at, at); },
             "cannot be read (" + std::generic_category().message(ELOOP) + ")"},
            // A regular file whose every read fails (at its start, no memory is mapped).
            {"a file that cannot be read",
             [](const fs::path& at) { fs::create_symlink("/proc/self/mem", at); },
             "cannot be read (" + std::generic_category().message(EIO) + ")"},
        };
        cases.insert(cases.end(), unixCases.begin(), unixCases.end());
#endif
        return cases;
    }

    fs::path folder;
};

TEST_F(InputFileTest, OnlyARegularFileWithinTheLimitIsRead)
{
    const fs::path file = folder / "dump.txt";
    for (const Case& c : notDocuments()) {
        SCOPED_TRACE(c.what);
        fs::remove_all(file);
        fs::remove_all(folder / "other");
        c.make(file);
        try {
            readInputFile(file);
            ADD_FAILURE() << "read";
        } catch (const InputFileError& refused) {
            EXPECT_EQ(refused.what(), shownPath(utf8Path(file)) + ": " + c.problem);
        }
    }
    fs::remove_all(file);
    write(file, "cvar list\n");
    EXPECT_EQ(readInputFile(file), "cvar list\n");
    EXPECT_EQ(readInputFile(file, 10), "cvar list\n") << "a file of the limit exactly";
    EXPECT_THROW(readInputFile(file, 9), InputFileError);
}

#ifndef _WIN32
// Some files of the system say they are empty and still have bytes: the limit holds for what is
// read, not for what the size said.
TEST_F(InputFileTest, AFileThatGrowsPastTheLimitAsItIsReadIsRefused)
{
    const fs::path status = "/proc/self/status";
    ASSERT_EQ(fs::file_size(status), 0u);
    EXPECT_FALSE(readInputFile(status).empty());
    try {
        readInputFile(status, 16);
        ADD_FAILURE() << "read";
    } catch (const InputFileError& refused) {
        EXPECT_EQ(
            std::string(refused.what()),
            "/proc/self/status: grew past the limit as it was read, and no document, manifest or dump may be over 1 MiB");
    }
}
#endif

// The stream of an open file seeks and reads where it is asked, as the pack reader needs.
TEST_F(InputFileTest, TheStreamSeeksAndReadsAnywhere)
{
    const fs::path file = folder / "pack000.vpk";
    std::string bytes(200'000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>('a' + i % 26);
    write(file, bytes);
    InputFile open(file);
    EXPECT_EQ(open.size(), bytes.size());
    std::istream& in = open.stream();
    for (const std::size_t at : {std::size_t{199'990}, std::size_t{3}, std::size_t{65'530}}) {
        std::string got(8, '?');
        in.seekg(static_cast<std::streamoff>(at));
        in.read(got.data(), 8);
        EXPECT_EQ(got, bytes.substr(at, 8)) << "at " << at;
        EXPECT_EQ(static_cast<std::size_t>(in.tellg()), at + 8);
    }
    std::string past(20, '?');
    in.seekg(199'995);
    in.read(past.data(), 20);
    EXPECT_EQ(in.gcount(), 5);
}

std::u16string textOf(std::string_view storedForm)
{
    std::u16string text;
    readStoredFormText(storedForm, text);
    return text;
}

// In the program, each of them stands where a document is expected: the document stays built
// in, and the one message names the file.
TEST_F(InputFileTest, TheProgramShowsTheBuiltInDocumentForEach)
{
    const fs::path cvars = folder / "cvar-list.rtf";
    const std::string commands = writeStoredForm({{"my own command list"}});
    for (const Case& c : notDocuments()) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::create_directories(folder);
        write(folder / "command-list.rtf", commands);
        c.make(cvars);
        std::vector<std::string> problems;
        const DocumentSource source = DocumentSource::fromFolder(folder, problems);
        EXPECT_FALSE(source.isOwn(DocumentId::CvarList));
        EXPECT_EQ(source.text(DocumentId::CvarList)->text,
                  textOf(storedForm(DocumentId::CvarList)));
        EXPECT_EQ(source.text(DocumentId::CommandList)->text, textOf(commands));
        const std::vector<std::string> expected = {shownPath(utf8Path(cvars)) + ": " + c.problem};
        EXPECT_EQ(problems, c.problem == "no such file" ? std::vector<std::string>{} : expected);
    }
}

} // namespace
} // namespace tvt
