// Whether a folder may be written into, asked before anything is read or made.
#include "platform/WriteRefusal.h"

#include "docgen/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include "platform/windows/WindowsApi.h"
#else
#include <unistd.h>
#endif

namespace tvt {
namespace {

namespace fs = std::filesystem;

class WriteRefusalTest : public docgen::ScratchFolder {
protected:
    WriteRefusalTest() : ScratchFolder("tvt-write-refusal-") {}

    void TearDown() override
    {
        // A case can leave the folder without write permission, so the owner's rights come back
        // before the base class's own TearDown. The error is ignored because the folder may not be
        // there.
        std::error_code error;
        fs::permissions(m_root / "folder", fs::perms::owner_all, error);
        ScratchFolder::TearDown();
    }

    // What the folder holds, by name.
    static std::vector<std::string> namesIn(const fs::path& folder)
    {
        // A folder that cannot be opened gives an empty list instead of an exception, so the
        // missing folder can be compared too. The order is that of the listing, which does not
        // matter here: no case puts more than one entry in its folder.
        std::vector<std::string> names;
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
            names.push_back(entry.path().filename().string());
        return names;
    }
};

TEST_F(WriteRefusalTest, RefusesOnlyAFolderThatCannotBeWrittenIntoAndLeavesItAsItWas)
{
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make; // puts the folder at the path
        bool refused;
        std::optional<std::string> reason; // the system's words, where the test knows them
        bool needsPermissions = false;     // a refusal the superuser does not get
    };
    const auto folder = [](const fs::path& at) { fs::create_directory(at); };
    std::vector<Case> cases = {
        {"a folder", folder, false, std::nullopt},
        {"a folder that holds a file",
         [](const fs::path& at) {
             fs::create_directory(at);
             std::ofstream(at / "file.rtf") << "x";
         },
         false, std::nullopt},
#ifdef _WIN32
        // A file of the probe's name there already: the folder takes files.
        {"a folder that holds a file of the probe's name",
         [](const fs::path& at) {
             fs::create_directory(at);
             std::ofstream(
                 at / (".write-check.docgen-" + std::to_string(GetCurrentProcessId()) + ".tmp"))
                 << "x";
         },
         false, std::nullopt},
        {"a folder that is not there", [](const fs::path&) {}, true, std::nullopt},
#else
        {"a folder that is not there", [](const fs::path&) {}, true,
         std::generic_category().message(ENOENT)},
        {"a folder without write permission",
         [](const fs::path& at) {
             fs::create_directory(at);
             // Reading and entering stay allowed, so namesIn can still list the folder; only
             // making an entry in it is denied.
             fs::permissions(at, fs::perms::owner_read | fs::perms::owner_exec);
         },
         true, std::generic_category().message(EACCES), true},
#endif
    };
#ifdef _WIN32
    // No case in the Windows list needs permissions, so there this value skips nothing.
    const bool permissionsHold = false;
#else
    const bool permissionsHold = ::geteuid() != 0; // the superuser writes anywhere
#endif
    const fs::path path = m_root / "folder";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsPermissions && !permissionsHold)
            continue;
        std::error_code error;
        // The path is reused, so what the case before left is opened to its owner and removed
        // before make runs. On the first pass nothing is there, and neither call throws for that.
        fs::permissions(path, fs::perms::owner_all, error);
        fs::remove_all(path);
        c.make(path);
        // Taken after make, so a file the case itself put there does not count as left behind.
        const std::vector<std::string> before = namesIn(path);
        const std::optional<std::string> refusal = refusalToWrite(path);
        EXPECT_EQ(refusal.has_value(), c.refused) << refusal.value_or("");
        // Where the words are known, the refusal must be exactly them, with no path or prefix
        // added.
        if (c.reason) {
            EXPECT_EQ(refusal, c.reason);
        }
        EXPECT_EQ(namesIn(path), before) << "nothing left in the folder";
    }
}

} // namespace
} // namespace tvt
