#pragma once

#include "documents/DocumentLine.h"
#include "documents/FolderTree.h"
#include "documents/ListingBuilder.h"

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

inline constexpr std::string_view kModelListingRoot =
    "E:\\pc gaming\\TARNWICKREINSTALL\\Dovivuv\\models\\character\\";
inline constexpr std::string_view kCharacterListingRoot =
    "E:\\pc gaming\\TARNWICKREINSTALL\\Dovivuv\\materials\\models\\character\\";

// The model listing: the block of models\character\ and one empty line. The rows name the
// folders from root (the shipped listing's by default; it ends in "\").
DocumentLines modelListingDocument(const FolderTree& modelsCharacter, StoredBlankLines blanks,
                                   std::string_view root = kModelListingRoot);

// The character listing: three text lines, the block of materials\models\character\ and one
// empty line; the rows name the folders from root.
DocumentLines characterListingDocument(const FolderTree& materialsCharacter,
                                       std::string_view root = kCharacterListingRoot);

// The pack listing from the trees of the eight listed packs, in the order of
// packListingSections(); each tree is the whole pack, the section lists its folder.
// Throws ListingError when a pack lacks the folder its section lists.
DocumentLines packListingDocument(std::span<const FolderTree> packs, StoredBlankLines blanks);

} // namespace tvt
