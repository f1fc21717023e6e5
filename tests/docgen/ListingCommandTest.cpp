// docgen listing: the listing of a manifest's tree, of one folder of it, or as a shipped document.
#include "ListingCommand.h"
#include "CommandRun.h"
#include "ScanCommand.h"
#include "ScratchFolder.h"

#include "documents/QuotedField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace docgen {
namespace {

namespace fs = std::filesystem;

class ListingCommand : public ScratchFolder {
protected:
    ListingCommand() : ScratchFolder("docgen-listing-") {}
};

TEST_F(ListingCommand, AsAShippedDocumentTakesItsRootFromTheCommandLine)
{
    const fs::path manifest = m_root / "m.manifest";
    writeFile(manifest, "pc/x.vmt\t3\n");
    const fs::path listing = m_root / "l.rtf";
    for (const char* as : {"character", "model"}) {
        ASSERT_EQ(run(listingCommand(),
                      {manifest.string(), listing.string(), "--as", as, "--root", "D:\\mods"}),
                  "")
            << as;
        const std::vector<std::string> lines = documentLines(listing);
        EXPECT_NE(std::find(lines.begin(), lines.end(), "D:\\mods\\pc\\\t-------\t0\t1\t3\t3"),
                  lines.end())
            << as;
    }
}

// A folder as a user extracts it: odd names, an empty folder, links that are not followed.
TEST_F(ListingCommand, ScanThenListingGivesTheListingOfARealFolder)
{
    const fs::path tree = m_root / "tree";
    writeFile(tree / "readme.txt", std::string(1200, 'r'));
    writeFile(tree / "models" / "temp teeth.tth", std::string(10, 't'));
    writeFile(tree / "models" / "tsimcreat2-1.tth", std::string(3, 'c'));
    writeFile(tree / "models" / "tsimcreat2.tth", "");
    writeFile(tree / "models" / "Bloody.ttz", std::string(999, 'b'));
    writeFile(tree / "models" / "bloody_hazel.tth", std::string(2, 'h'));
    writeFile(tree / "models" / "gurney1.wav.wav", std::string(1000000, 'g'));
    writeFile(tree / "models" / "sub dir" / "a.vmt", "1");
    fs::create_directories(tree / "empty");
    std::error_code linkError;
    fs::create_symlink(tree / "readme.txt", tree / "models" / "link.txt", linkError);
    if (!linkError)
        fs::create_directory_symlink(tree / "models", tree / "loop", linkError);
#ifdef _WIN32
    // Windows lets only privileged users make symbolic links (wine lets nobody): without them
    // the tree is scanned all the same, and the links are simply not there to be skipped.
    if (linkError)
        std::cout << "no symbolic links here (" << linkError.message() << ")\n";
#else
    ASSERT_FALSE(linkError) << linkError.message();
#endif

    const fs::path manifest = m_root / "tree.manifest";
    ASSERT_EQ(run(scanCommand(), {tree.string(), manifest.string()}), "");
    EXPECT_EQ(readFile(manifest), "empty/\n"
                                  "models/Bloody.ttz\t999\n"
                                  "models/bloody_hazel.tth\t2\n"
                                  "models/gurney1.wav.wav\t1000000\n"
                                  "models/sub dir/a.vmt\t1\n"
                                  "models/temp teeth.tth\t10\n"
                                  "models/tsimcreat2-1.tth\t3\n"
                                  "models/tsimcreat2.tth\t0\n"
                                  "readme.txt\t1200\n");

    const fs::path listing = m_root / "tree.rtf";
    ASSERT_EQ(run(listingCommand(), {manifest.string(), listing.string(), "--root", "R:\\x"}), "");
    EXPECT_EQ(documentLines(listing), (std::vector<std::string>{
                                          "R:\\x\\\t-------\t2\t1\t1,200\t1,200",
                                          "readme.txt",
                                          "R:\\x\\empty\\\t-------\t0\t0\t0\t0",
                                          "R:\\x\\empty\\\t-------\t0\t0\t0\t0",
                                          "R:\\x\\models\\\t-------\t1\t6\t1,001,014\t1,001,014",
                                          "Bloody.ttz",
                                          "bloody_hazel.tth",
                                          "gurney1.wav.wav",
                                          "temp teeth.tth",
                                          "tsimcreat2.tth",
                                          "tsimcreat2-1.tth",
                                          "R:\\x\\models\\sub dir\\\t-------\t0\t1\t1\t1",
                                          "a.vmt",
                                          "R:\\x\\models\\sub dir\\\t-------\t0\t1\t1\t1",
                                          "R:\\x\\models\\\t-------\t1\t7\t1,001,015\t1,001,015",
                                          "R:\\x\\\t-------\t3\t8\t1,002,215\t1,002,215",
                                          "",
                                      }));

    ASSERT_EQ(run(listingCommand(), {manifest.string(), listing.string(), "--root", "F:\\#t\\",
                                     "--labels", "--below", "models/sub dir"}),
              "");
    EXPECT_EQ(documentLines(listing),
              (std::vector<std::string>{"FOLDER\tF:\\#t\\\t-------\t0\t1\t1\t1", "FILE\ta.vmt",
                                        "TOTAL\tF:\\#t\\\t-------\t0\t1\t1\t1", ""}));
}

// A listing that would pass the largest document (256 MiB) is refused at the folder whose rows
// take it there, before anything large is made, and the old output stays. A small manifest that
// gets there: new paths 250 folders deep, each listed with its whole path in two rows per folder.
TEST_F(ListingCommand, RefusesADocumentPastTheLargestSizeNamingTheFolder)
{
    std::string text;
    for (int line = 0; line < 1400; ++line) {
        text += std::to_string(line) + "/";
        for (int depth = 1; depth < 250; ++depth)
            text += "d/";
        text += "f\t1\n";
    }
    const fs::path manifest = m_root / "deep.manifest";
    writeFile(manifest, text);
    const fs::path out = m_root / "out.rtf";
    writeFile(out, "previous listing");
    const std::string message = run(listingCommand(), {manifest.string(), out.string()});
    EXPECT_EQ(message.rfind(tvt::shownPath(out.string()) + ": \".\\", 0), 0u)
        << message.substr(0, 300);
    EXPECT_NE(message.find("\"... ("), std::string::npos) << message.substr(0, 300);
    EXPECT_NE(message.find(" bytes in all): the listing would pass "), std::string::npos)
        << message.substr(0, 300);
    EXPECT_TRUE(message.ends_with(" with the rows of this folder")) << message.substr(0, 300);
    EXPECT_EQ(readFile(out), "previous listing");
}

TEST_F(ListingCommand, NamesTheManifestLineOfABadEntryAndKeepsTheOldOutput)
{
    struct Case {
        std::string manifest;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"a.vmt\t1\nb.vmt\t-4\n", ":2: the size \"-4\" is not a whole number of bytes"},
        {"a.vmt\tten\n", ":1: the size \"ten\" is not a whole number of bytes"},
        {"x/a.vmt\t1\nx/a.vmt\t2\n", ":2: \"x/a.vmt\" is listed again (first on line 1)"},
        {"x/../../etc/passwd\t1\n",
         ":1: the path \"x/../../etc/passwd\" leaves its folder through \"..\""},
        {"/etc/passwd\t1\n", ":1: the path \"/etc/passwd\" is absolute"},
    };
    const fs::path manifest = m_root / "bad.manifest";
    const fs::path out = m_root / "out.rtf";
    writeFile(out, "previous listing");
    for (const Case& c : cases) {
        writeFile(manifest, c.manifest);
        EXPECT_EQ(run(listingCommand(), {manifest.string(), out.string()}),
                  tvt::shownPath(manifest.string()) + c.error);
        EXPECT_EQ(readFile(out), "previous listing");
    }
    EXPECT_EQ(entries(m_root), (std::vector<std::string>{"bad.manifest", "out.rtf"}));
}

} // namespace
} // namespace docgen
