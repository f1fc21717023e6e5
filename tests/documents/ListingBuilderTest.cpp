#include "documents/ListingBuilder.h"
#include "documents/ListingNumber.h"
#include "documents/Manifest.h"
#include "documents/StoredFormReader.h"

#include <gtest/gtest.h>

namespace tvt {
namespace {

// The listing of a tree as a document of its own, read back from its stored form.
DocumentLines buildListing(const FolderTree& tree, const ListingOptions& options)
{
    const StoredDocument document =
        storedDocument([&](StoredFormWriter& out) { writeListing(out, tree.root(), options); });
    const StoredFormReadResult read = readStoredForm(document.bytes);
    EXPECT_TRUE(read.ok()) << read.error;
    // The writer's own line count must agree with what the reader finds, so a line lost or split
    // on the way shows up in whichever test builds the listing.
    EXPECT_EQ(read.lines.size(), document.lines);
    return read.lines;
}

std::vector<std::string> texts(const DocumentLines& lines)
{
    std::vector<std::string> out;
    for (const DocumentLine& line : lines)
        out.push_back(line.text);
    return out;
}

// A small tree given out of order: files and folders are listed by name.
FolderTree sampleTree()
{
    // The expected rows below rest on these sizes: the root's own files hold 1 + 999 = 1,000
    // bytes, dog_a 2,100 and dog_b 5, which makes 4 folders, 5 files and 3,105 bytes in all.
    return readManifest("z.txt\t1\n"
                        "a b.txt\t999\n"
                        "empty/\n"
                        "dog/dog_b/b.mdl\t5\n"
                        "dog/dog_a/dog.phy\t100\n"
                        "dog/dog_a/dog.mdl\t2000\n",
                        "sample");
}

TEST(ListingBuilder, WritesBlocksDepthFirstWithOwnAndSubtreeTotals)
{
    const DocumentLines lines = buildListing(sampleTree(), {"R:\\root\\", RowLabels::Plain, {}});
    // A folder row counts only what lies directly in the folder, its total row the whole subtree:
    // dog opens with 2 folders and 0 files and closes with 2, 3 and 2,105. A folder's files come
    // before its subfolders, and an empty folder still gets both rows.
    EXPECT_EQ(texts(lines), (std::vector<std::string>{
                                "R:\\root\\\t-------\t2\t2\t1,000\t1,000",
                                "a b.txt",
                                "z.txt",
                                "R:\\root\\dog\\\t-------\t2\t0\t0\t0",
                                "R:\\root\\dog\\dog_a\\\t-------\t0\t2\t2,100\t2,100",
                                "dog.mdl",
                                "dog.phy",
                                "R:\\root\\dog\\dog_a\\\t-------\t0\t2\t2,100\t2,100",
                                "R:\\root\\dog\\dog_b\\\t-------\t0\t1\t5\t5",
                                "b.mdl",
                                "R:\\root\\dog\\dog_b\\\t-------\t0\t1\t5\t5",
                                "R:\\root\\dog\\\t-------\t2\t3\t2,105\t2,105",
                                "R:\\root\\empty\\\t-------\t0\t0\t0\t0",
                                "R:\\root\\empty\\\t-------\t0\t0\t0\t0",
                                "R:\\root\\\t-------\t4\t5\t3,105\t3,105",
                            }));
    for (const DocumentLine& line : lines)
        EXPECT_EQ(line.mark, ParagraphMark::Par);
}

TEST(ListingBuilder, LabelsEveryRowWhenAsked)
{
    const FolderTree tree = readManifest("null.wav\t6106\narea/\n", "m");
    const DocumentLines lines = buildListing(tree, {"F:\\s\\", RowLabels::Labelled, {}});
    EXPECT_EQ(texts(lines), (std::vector<std::string>{
                                "FOLDER\tF:\\s\\\t-------\t1\t1\t6,106\t6,106",
                                "FILE\tnull.wav",
                                "FOLDER\tF:\\s\\area\\\t-------\t0\t0\t0\t0",
                                "TOTAL\tF:\\s\\area\\\t-------\t0\t0\t0\t0",
                                "TOTAL\tF:\\s\\\t-------\t1\t1\t6,106\t6,106",
                            }));
}

TEST(ListingBuilder, KeepsEmptyLinesWhereTheyArePlaced)
{
    // Placements name folders relative to the root and need not follow row order: the one for
    // dog_a stands before the one for dog, whose folder row is written first.
    const ListingOptions options{
        "R:\\",
        RowLabels::Plain,
        {
            {"dog\\dog_a\\", BlankPlace::AfterFile, "dog.mdl", 2, BlankMarks::BackslashLfPair},
            {"dog\\", BlankPlace::AfterFolderRow, {}, 1, BlankMarks::Par},
            {"empty\\", BlankPlace::AfterTotalRow, {}, 1, BlankMarks::Par},
        }};
    const FolderTree tree = sampleTree();
    EXPECT_TRUE(placesEveryBlankLine(tree.root(), options.blankLines));
    const DocumentLines lines = buildListing(tree, options);
    // The 15 rows of the tree plus 2 + 1 + 1 empty lines.
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[4].text, ""); // after dog's folder row
    // The backslash pair falls on the file's row and on the first empty line after it; the second
    // empty line has the ordinary mark again.
    EXPECT_EQ(lines[6], (DocumentLine{"dog.mdl", ParagraphMark::BackslashLf}));
    EXPECT_EQ(lines[7], (DocumentLine{"", ParagraphMark::BackslashLf}));
    EXPECT_EQ(lines[8], (DocumentLine{"", ParagraphMark::Par}));
    EXPECT_EQ(lines[9].text, "dog.phy");
    EXPECT_EQ(lines[16].text, "R:\\empty\\\t-------\t0\t0\t0\t0");
    EXPECT_EQ(lines[17].text, "");
    EXPECT_EQ(lines[18].text, "R:\\\t-------\t4\t5\t3,105\t3,105");
}

TEST(ListingBuilder, RefusesAPlacementThatMatchesNoRow)
{
    const std::vector<ListingBlankLines> cases = {
        {"cat\\", BlankPlace::AfterFolderRow, {}, 1, BlankMarks::Par},
        {"dog\\", BlankPlace::AfterFile, "dog.mdl", 1, BlankMarks::Par}, // the file is in dog_a
        {"dog", BlankPlace::AfterTotalRow, {}, 1, BlankMarks::Par},      // folders end in "\"
    };
    const FolderTree tree = sampleTree();
    // The check made beforehand and the writer must agree: a placement the first turns down has to
    // make the second throw, or its empty lines would vanish unnoticed.
    for (const ListingBlankLines& blank : cases) {
        EXPECT_FALSE(placesEveryBlankLine(tree.root(), {blank})) << blank.folder;
        EXPECT_THROW(buildListing(tree, {"R:\\", RowLabels::Plain, {blank}}), UnplacedBlankLines)
            << blank.folder;
    }
}

// A listing stops at the row that takes its document past the largest size, naming that row's
// folder; a document of exactly that size is written.
TEST(ListingBuilder, RefusesADocumentPastItsLargestSizeNamingTheFolder)
{
    const FolderTree tree = sampleTree();
    const ListingOptions options{"R:\\root\\", RowLabels::Plain, {}};
    const DocumentLines lines = buildListing(tree, options);
    ASSERT_EQ(lines.size(), 15u);
    // The size of the document were it to end after its first n lines.
    const auto sizeAfter = [&](std::size_t n) {
        StoredFormWriter measured(StoredFormWriter::Pass::Measure);
        for (std::size_t i = 0; i < n; ++i)
            measured.add(lines[i].text, lines[i].mark);
        return measured.size();
    };
    struct Case {
        std::size_t line; // from 1: the row that takes it past
        std::string folder;
    };
    const std::vector<Case> cases = {
        {1, "R:\\root\\"},             // the root's folder row
        {3, "R:\\root\\"},             // the root's last file
        {6, "R:\\root\\dog\\dog_a\\"}, // a file of a folder two down
        {12, "R:\\root\\dog\\"},       // a total row, after the rows of dog's subfolders
        {15, "R:\\root\\"},            // the last row
    };
    // Below the least its rows can take, it is refused before a row is written; above, by the
    // folder whose rows take it past.
    const std::uint64_t least = sizeAfter(0) + leastListingBytes(tree.root(), options);
    ASSERT_LT(least, sizeAfter(lines.size()));
    bool before = false;
    bool during = false;
    for (const Case& c : cases) {
        ListingOptions limited = options;
        limited.largest = sizeAfter(c.line) - 1;
        const bool refusedBefore = least > limited.largest;
        (refusedBefore ? before : during) = true;
        try {
            buildListing(tree, limited);
            ADD_FAILURE() << "written past " << limited.largest << " bytes";
        } catch (const ListingError& error) {
            EXPECT_EQ(std::string(error.what()),
                      refusedBefore
                          ? "\"R:\\root\\\": the listing would take at least " +
                                formatListingNumber(least) + " bytes, past the " +
                                formatListingNumber(limited.largest) + " bytes a document may hold"
                          : "\"" + c.folder + "\": the listing would pass " +
                                formatListingNumber(limited.largest) +
                                " bytes with the rows of this folder")
                << "line " << c.line;
        }
    }
    EXPECT_TRUE(before);
    EXPECT_TRUE(during);
    ListingOptions exact = options;
    exact.largest = sizeAfter(lines.size());
    EXPECT_EQ(buildListing(tree, exact), lines);
}

} // namespace
} // namespace tvt
