// docgen pack-listing: the pack-by-pack listing of a folder of manifests.
#include "PackListingCommand.h"
#include "CommandRun.h"
#include "ScratchFolder.h"

#include "documents/QuotedField.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace docgen {
namespace {

namespace fs = std::filesystem;

const fs::path kSourceDir = TVT_SOURCE_DIR;

class PackListingCommand : public ScratchFolder {
protected:
    PackListingCommand() : ScratchFolder("docgen-pack-listing-") {}
};

TEST_F(PackListingCommand, BuildsTheDocumentFromOneManifestPerPack)
{
    const fs::path out = m_root / "pack-listing.rtf";
    ASSERT_EQ(run(packListingCommand(),
                  {(kSourceDir / "documents" / "source" / "pack").string(), out.string()}),
              "");
    const std::vector<std::string> built = documentLines(out);
    const std::vector<std::string> shipped =
        documentLines(kSourceDir / "documents" / "pack-listing.rtf");
    // The same document but for the ten empty lines the shipped one keeps inside its last listing.
    ASSERT_EQ(built.size() + 10, shipped.size());
    std::vector<std::string> withoutThem = shipped;
    std::size_t removed = 0;
    for (std::size_t i = withoutThem.size(); i-- > 5362 - 1;) {
        if (i < 8049 && withoutThem[i].empty()) {
            withoutThem.erase(withoutThem.begin() + static_cast<std::ptrdiff_t>(i));
            ++removed;
        }
    }
    EXPECT_EQ(removed, 10u);
    EXPECT_EQ(built, withoutThem);

    EXPECT_EQ(run(packListingCommand(), {(m_root / "none").string(), out.string()}),
              tvt::shownPath((m_root / "none").string()) + ": no such folder");
}

// Any set of manifests, of any names: one section per pack, in name order, named by its file.
TEST_F(PackListingCommand, TakesAnyPacksAndNamesEachSectionByItsFile)
{
    const fs::path manifests = m_root / "manifests";
    writeFile(manifests / "zz_mod.manifest", "models/character/x.mdl\t4\n");
    writeFile(manifests / "pack000.manifest", "sound/a.wav\t2\nsound/b.wav\t3\n");
    fs::create_directories(manifests / "empty.manifest.d");
    writeFile(manifests / "Empty.manifest", "");
    const fs::path out = m_root / "pack-listing.rtf";
    ASSERT_EQ(run(packListingCommand(), {manifests.string(), out.string(), "--root", "G:\\game"}),
              "");
    const std::vector<std::string> lines = documentLines(out);
    const std::vector<std::string> sections(lines.begin() + 3, lines.end());
    EXPECT_EQ(sections, (std::vector<std::string>{
                            "Empty.vpk filelist",
                            std::string(19, '.'),
                            "",
                            "The pack holds no files",
                            "",
                            "",
                            "pack000.vpk filelist",
                            std::string(21, '.'),
                            "FOLDER\tG:\\game\\\t-------\t1\t0\t0\t0",
                            "FOLDER\tG:\\game\\sound\\\t-------\t0\t2\t5\t5",
                            "FILE\ta.wav",
                            "FILE\tb.wav",
                            "TOTAL\tG:\\game\\sound\\\t-------\t0\t2\t5\t5",
                            "TOTAL\tG:\\game\\\t-------\t1\t2\t5\t5",
                            "",
                            "",
                            "zz_mod.vpk filelist",
                            std::string(20, '.'),
                            "FOLDER\tG:\\game\\\t-------\t1\t0\t0\t0",
                            "FOLDER\tG:\\game\\models\\\t-------\t1\t0\t0\t0",
                            "FOLDER\tG:\\game\\models\\character\\\t-------\t0\t1\t4\t4",
                            "FILE\tx.mdl",
                            "TOTAL\tG:\\game\\models\\character\\\t-------\t0\t1\t4\t4",
                            "TOTAL\tG:\\game\\models\\\t-------\t1\t1\t4\t4",
                            "TOTAL\tG:\\game\\\t-------\t2\t1\t4\t4",
                            "",
                            "",
                            ""}));
}

} // namespace
} // namespace docgen
