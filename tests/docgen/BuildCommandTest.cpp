// docgen build: the shipped documents rebuilt from the shipped sources, byte for byte, all or none.
#include "BuildCommand.h"
#include "AtomicFile.h"
#include "DocgenError.h"
#include "HelpText.h"
#include "ScratchFolder.h"

#include "documents/ListingDocuments.h"
#include "documents/QuotedField.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace docgen {
namespace {

namespace fs = std::filesystem;

const fs::path kSourceDir = TVT_SOURCE_DIR;

class BuildCommand : public ScratchFolder {
protected:
    BuildCommand() : ScratchFolder("docgen-build-") {}
};

TEST_F(BuildCommand, RebuildsTheShippedListingsByteForByte)
{
    const ShippedTree tree{kSourceDir / "documents" / "source", m_root};
    writeFilesAtomically(shippedListingDocuments(tree));
    for (const char* name : {"model-listing.rtf", "character-listing.rtf", "pack-listing.rtf"}) {
        const std::string shipped = readFile(kSourceDir / "documents" / name);
        ASSERT_FALSE(shipped.empty()) << name;
        EXPECT_TRUE(readFile(m_root / name) == shipped)
            << name << " differs from the shipped document";
    }
}

// A user's own manifests in place of the shipped ones: the empty lines that the shipped
// listings hold at fixed places belong to those alone, and a listing of one's own tree is built.
TEST_F(BuildCommand, TakesAUsersOwnModelManifest)
{
    const ShippedTree tree{m_root / "source", m_root / "documents"};
    fs::copy(kSourceDir / "documents" / "source", tree.sources, fs::copy_options::recursive);
    fs::create_directories(tree.documents);
    writeFile(tree.sources / "model-listing.manifest",
              "npc/guard/guard.mdl\t10\nshared/a.mdl\t2\n");
    std::ostringstream out;
    buildShippedDocuments(tree, out);
    const std::string root(tvt::kModelListingRoot);
    EXPECT_EQ(
        documentLines(tree.documents / "model-listing.rtf"),
        (std::vector<std::string>{
            root + "\t-------\t2\t0\t0\t0", root + "npc\\\t-------\t1\t0\t0\t0",
            root + "npc\\guard\\\t-------\t0\t1\t10\t10", "guard.mdl",
            root + "npc\\guard\\\t-------\t0\t1\t10\t10", root + "npc\\\t-------\t1\t1\t10\t10",
            root + "shared\\\t-------\t0\t1\t2\t2", "a.mdl", root + "shared\\\t-------\t0\t1\t2\t2",
            root + "\t-------\t3\t2\t12\t12", ""}));
    EXPECT_TRUE(readFile(tree.documents / "pack-listing.rtf") ==
                readFile(kSourceDir / "documents" / "pack-listing.rtf"));
}

// docgen build builds every document before it writes any: a bad pack manifest leaves the
// console documents unwritten as well.
TEST_F(BuildCommand, WritesNothingWhenASourceIsBad)
{
    const ShippedTree tree{m_root / "source", m_root / "documents"};
    fs::copy(kSourceDir / "documents" / "source", tree.sources, fs::copy_options::recursive);
    fs::create_directories(tree.documents);
    writeFile(tree.documents / "model-listing.rtf", "old");
    std::string pack = readFile(tree.sources / "pack" / "pack004.manifest");
    pack.insert(pack.find('\n') + 1, "materials/models/character/npc/x.vmt\t12 bytes\n");
    writeFile(tree.sources / "pack" / "pack004.manifest", pack);
    std::ostringstream out;
    try {
        buildShippedDocuments(tree, out);
        FAIL() << "a bad manifest was accepted";
    } catch (const DocgenError& error) {
        EXPECT_EQ(std::string(error.what()),
                  tvt::shownPath((tree.sources / "pack" / "pack004.manifest").string()) +
                      ":2: the size \"12 bytes\" is not a whole "
                      "number of bytes");
    }
    EXPECT_EQ(entries(tree.documents), std::vector<std::string>{"model-listing.rtf"});
    EXPECT_EQ(readFile(tree.documents / "model-listing.rtf"), "old");
}

// docgen build runs on a project folder: one without documents/source/ is refused by name.
TEST_F(BuildCommand, NeedsAProjectFolder)
{
    const ShippedTree tree = shippedTreeOf(kSourceDir);
    EXPECT_EQ(tree.sources, kSourceDir / "documents" / "source");
    EXPECT_EQ(tree.documents, kSourceDir / "documents");
    try {
        shippedTreeOf(m_root);
        FAIL() << "a folder with no sources was taken";
    } catch (const DocgenError& error) {
        EXPECT_EQ(std::string(error.what()),
                  tvt::shownPath(m_root.string()) + ": no " + platformPath("documents/source/") +
                      " folder here; run docgen build in the project folder, or name that folder");
    }
}

} // namespace
} // namespace docgen
