#include "documents/ListingDocuments.h"

#include "documents/PackListing.h"

#include <string>

namespace tvt {

namespace {

// Where the shipped model listing holds empty lines inside its blocks.
std::vector<ListingBlankLines> modelBlankLines()
{
    return {
        {"monster\\undead\\male\\", BlankPlace::AfterFile, "ghoul_male.phy", 16,
         BlankMarks::BackslashLfPair},
        {"npc\\common\\freshcorpses\\", BlankPlace::AfterFile, "hangman3_upper.dx80.vtx", 1,
         BlankMarks::BackslashLfPair},
        {"npc\\common\\freshcorpses\\", BlankPlace::AfterFile, "hangman3_upper.mdl", 1,
         BlankMarks::Par},
        {"npc\\common\\prostitute\\", BlankPlace::AfterFolderRow, {}, 1, BlankMarks::Par},
        {"npc\\common\\security_guard\\security_guard_skinny\\", BlankPlace::AfterFile,
         "security_guard_skinny.mdl", 1, BlankMarks::Par},
        {"npc\\unique\\santa_monica\\", BlankPlace::AfterFolderRow, {}, 1, BlankMarks::Par},
        {"npc\\unique\\society_of_leopold\\female_hunter\\",
         BlankPlace::AfterTotalRow,
         {},
         1,
         BlankMarks::Par},
        {"shared\\female\\", BlankPlace::AfterFile, "female_hands.phy", 1, BlankMarks::Par},
    };
}

// Where the last listing of the shipped pack listing holds empty lines inside its blocks.
std::vector<ListingBlankLines> lastPackBlankLines()
{
    return {
        {"npc\\common\\newscaster\\", BlankPlace::AfterFile, "newscasterheadsmall.vmt", 6,
         BlankMarks::BackslashLfPair},
        {"npc\\unique\\chinatown\\tseng\\", BlankPlace::AfterFile, "tseng_body.vmt", 1,
         BlankMarks::Par},
        {"npc\\unique\\downtown\\junky_girl\\", BlankPlace::AfterFile, "junky_girl_legs.vmt", 1,
         BlankMarks::Par},
        {"npc\\unique\\society_of_leopold\\female_hunter\\", BlankPlace::AfterFile,
         "female_hunter_legs.vmt", 1, BlankMarks::Par},
        {"pc\\female\\nosferatu\\armor0\\", BlankPlace::AfterFile,
         "nosferatu_female_armor0_body.vmt", 1, BlankMarks::Par},
    };
}

// The listing with the stored empty lines where the tree has all the rows they follow, and
// without them where it does not.
DocumentLines listingWithStoredBlanks(const FolderTree& tree, ListingOptions options,
                                      std::vector<ListingBlankLines> blanks)
{
    options.blankLines = std::move(blanks);
    try {
        return buildListing(tree, options);
    } catch (const UnplacedBlankLines&) {
        options.blankLines.clear();
        return buildListing(tree, options);
    }
}

} // namespace

DocumentLines modelListingDocument(const FolderTree& modelsCharacter, StoredBlankLines blanks,
                                   std::string_view root)
{
    const ListingOptions options{std::string(root), RowLabels::Plain, {}};
    DocumentLines lines = blanks == StoredBlankLines::Keep
                              ? listingWithStoredBlanks(modelsCharacter, options, modelBlankLines())
                              : buildListing(modelsCharacter, options);
    lines.push_back({""});
    return lines;
}

DocumentLines characterListingDocument(const FolderTree& materialsCharacter, std::string_view root)
{
    DocumentLines lines = {
        {"Character Full List after all Vpk Have Been Extracted"},
        {"*Dovivuv Is your working Directory"},
        {std::string(55, '.')},
    };
    const DocumentLines rows =
        buildListing(materialsCharacter, {std::string(root), RowLabels::Plain, {}});
    lines.insert(lines.end(), rows.begin(), rows.end());
    lines.push_back({""});
    return lines;
}

DocumentLines packListingDocument(std::span<const FolderTree> packs, StoredBlankLines blanks)
{
    const std::span<const PackListingSection> sections = packListingSections();
    if (packs.size() != sections.size())
        throw ListingError("the pack listing lists " + std::to_string(sections.size()) +
                           " packs, not " + std::to_string(packs.size()));
    std::vector<DocumentLines> rows;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const FolderTree* folder = packs[i].find(sections[i].folder);
        if (folder == nullptr)
            throw ListingError(std::string(sections[i].pack) + ": the pack holds no folder \"" +
                               std::string(sections[i].folder) + "\"");
        const ListingOptions options{std::string(sections[i].rootPath), RowLabels::Labelled, {}};
        rows.push_back(blanks == StoredBlankLines::Keep && i + 1 == sections.size()
                           ? listingWithStoredBlanks(*folder, options, lastPackBlankLines())
                           : buildListing(*folder, options));
    }
    return buildPackListing(rows);
}

} // namespace tvt
