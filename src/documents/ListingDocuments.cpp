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

// The options with the stored empty lines where the tree has all the rows they follow, and
// without them where it does not.
ListingOptions withStoredBlanks(FolderTree::Folder tree, ListingOptions options,
                                std::vector<ListingBlankLines> blanks)
{
    if (placesEveryBlankLine(tree, blanks))
        options.blankLines = std::move(blanks);
    return options;
}

// The rows of one section of a document; a refusal names the pack the section lists.
void writeSection(StoredFormWriter& out, std::string_view pack, FolderTree::Folder folder,
                  const ListingOptions& options)
{
    try {
        writeListing(out, folder, options);
    } catch (const UnplacedBlankLines&) {
        throw;
    } catch (const ListingError& error) {
        throw ListingError(std::string(pack) + ": " + error.what());
    }
}

} // namespace

StoredDocument modelListingDocument(FolderTree::Folder modelsCharacter, StoredBlankLines blanks,
                                    std::string_view root, BuiltAs as)
{
    ListingOptions options{std::string(root), RowLabels::Plain, {}};
    if (blanks == StoredBlankLines::Keep)
        options = withStoredBlanks(modelsCharacter, std::move(options), modelBlankLines());
    return storedDocument(
        [&](StoredFormWriter& out) {
            writeListing(out, modelsCharacter, options);
            out.add("");
        },
        as);
}

StoredDocument characterListingDocument(FolderTree::Folder materialsCharacter,
                                        std::string_view root, BuiltAs as)
{
    const ListingOptions options{std::string(root), RowLabels::Plain, {}};
    return storedDocument(
        [&](StoredFormWriter& out) {
            out.add("Character Full List after all Vpk Have Been Extracted");
            out.add("*Dovivuv Is your working Directory");
            out.add(std::string(55, '.'));
            writeListing(out, materialsCharacter, options);
            out.add("");
        },
        as);
}

bool holdsEverySectionFolder(std::span<const FolderTree> packs)
{
    const std::span<const PackListingSection> sections = packListingSections();
    if (packs.size() != sections.size())
        return false;
    for (std::size_t i = 0; i < sections.size(); ++i)
        if (!packs[i].find(sections[i].folder))
            return false;
    return true;
}

StoredDocument packListingDocument(std::span<const FolderTree> packs, StoredBlankLines blanks)
{
    const std::span<const PackListingSection> sections = packListingSections();
    if (packs.size() != sections.size())
        throw ListingError("the pack listing lists " + std::to_string(sections.size()) +
                           " packs, not " + std::to_string(packs.size()));
    std::vector<FolderTree::Folder> folders;
    std::vector<ListingOptions> options;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const std::optional<FolderTree::Folder> folder = packs[i].find(sections[i].folder);
        if (!folder)
            throw ListingError(std::string(sections[i].pack) + ": the pack holds no folder \"" +
                               std::string(sections[i].folder) + "\"");
        folders.push_back(*folder);
        options.push_back({std::string(sections[i].rootPath), RowLabels::Labelled, {}});
        if (blanks == StoredBlankLines::Keep && i + 1 == sections.size())
            options.back() = withStoredBlanks(*folder, options.back(), lastPackBlankLines());
    }
    return storedDocument([&](StoredFormWriter& out) {
        writePackListing(out, [&](std::size_t section) {
            writeSection(out, sections[section].pack, folders[section], options[section]);
        });
    });
}

} // namespace tvt
