#include "documents/ListingBuilder.h"

#include <gtest/gtest.h>

namespace tvt {
namespace {

std::vector<std::string> texts(const DocumentLines& lines)
{
    std::vector<std::string> out;
    for (const DocumentLine& line : lines)
        out.push_back(line.text);
    return out;
}

// A small tree given out of order: the builder sorts files and folders by name.
FolderTree sampleTree()
{
    FolderTree dogA{"dog_a", {{"dog.phy", 100}, {"dog.mdl", 2000}}, {}};
    FolderTree dog{"dog", {}, {FolderTree{"dog_b", {{"b.mdl", 5}}, {}}, dogA}};
    FolderTree empty{"empty", {}, {}};
    return FolderTree{"", {{"z.txt", 1}, {"a b.txt", 999}}, {empty, dog}};
}

TEST(ListingBuilder, WritesBlocksDepthFirstWithOwnAndSubtreeTotals)
{
    const DocumentLines lines = buildListing(sampleTree(), {"R:\\root\\", RowLabels::Plain, {}});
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
    const FolderTree tree{"", {{"null.wav", 6106}}, {FolderTree{"area", {}, {}}}};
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
    const ListingOptions options{
        "R:\\",
        RowLabels::Plain,
        {
            {"dog\\dog_a\\", BlankPlace::AfterFile, "dog.mdl", 2, BlankMarks::BackslashLfPair},
            {"dog\\", BlankPlace::AfterFolderRow, {}, 1, BlankMarks::Par},
            {"empty\\", BlankPlace::AfterTotalRow, {}, 1, BlankMarks::Par},
        }};
    const DocumentLines lines = buildListing(sampleTree(), options);
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[4].text, ""); // after dog's folder row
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
    for (const ListingBlankLines& blank : cases) {
        EXPECT_THROW(buildListing(sampleTree(), {"R:\\", RowLabels::Plain, {blank}}), ListingError)
            << blank.folder;
    }
}

} // namespace
} // namespace tvt
