#pragma once

#include "documents/FolderTree.h"
#include "documents/ListingBuilder.h"
#include "documents/StoredFormWriter.h"

#include <span>
#include <string_view>
#include <vector>

namespace tvt {

enum class StoredBlankLines {
    // The empty lines the shipped document holds inside its blocks, when the tree is the shipped
    // one (it has every row they follow); they belong to the shipped listing, so a user's own
    // tree gets none of them.
    Keep,
    Drop, // none: a listing of a user's own tree
};

// The game's folders that the model listing and the character listing list (and the pack
// listing's character sections), below the game's folder, "/" between names.
inline constexpr std::string_view kModelsFolder = "models/character";
inline constexpr std::string_view kMaterialsFolder = "materials/models/character";

inline constexpr std::string_view kModelListingRoot =
    "E:\\pc gaming\\TARNWICKREINSTALL\\Dovivuv\\models\\character\\";
inline constexpr std::string_view kCharacterListingRoot =
    "E:\\pc gaming\\TARNWICKREINSTALL\\Dovivuv\\materials\\models\\character\\";

// Each document is built in its stored form (or as the text it reads as), measured before it is
// written (ListingError when
// it would pass kLargestDocument, naming the folder; UnstorableText for a root that cannot be
// stored).

// The model listing: the block of models\character\ and one empty line. The rows name the
// folders from root (the shipped listing's by default; it ends in "\").
StoredDocument modelListingDocument(FolderTree::Folder modelsCharacter, StoredBlankLines blanks,
                                    std::string_view root = kModelListingRoot,
                                    BuiltAs as = BuiltAs::StoredForm);

// The character listing: three text lines, the block of materials\models\character\ and one
// empty line; the rows name the folders from root.
StoredDocument characterListingDocument(FolderTree::Folder materialsCharacter,
                                        std::string_view root = kCharacterListingRoot,
                                        BuiltAs as = BuiltAs::StoredForm);

// Whether each of the eight listed packs, in the order of packListingSections(), holds the
// folder its section lists.
bool holdsEverySectionFolder(std::span<const FolderTree> packs);

// The pack listing from the trees of the eight listed packs, in the order of
// packListingSections(); each tree is the whole pack, the section lists its folder.
// Throws ListingError when a pack lacks the folder its section lists.
StoredDocument packListingDocument(std::span<const FolderTree> packs, StoredBlankLines blanks);

} // namespace tvt
