#pragma once

#include "documents/DocumentLine.h"
#include "documents/FolderTree.h"
#include "documents/ListingBuilder.h"

#include <span>
#include <string_view>
#include <vector>

namespace tvt {

enum class StoredBlankLines {
    Keep, // the empty lines the shipped document holds inside its blocks
    Drop, // none: a listing of a user's own tree
};

inline constexpr std::string_view kModelListingRoot =
    "E:\\pc gaming\\TARNWICKREINSTALL\\Dovivuv\\models\\character\\";
inline constexpr std::string_view kCharacterListingRoot =
    "E:\\pc gaming\\TARNWICKREINSTALL\\Dovivuv\\materials\\models\\character\\";

// The model listing: the block of models\character\ and one empty line.
DocumentLines modelListingDocument(const FolderTree& modelsCharacter, StoredBlankLines blanks);

// The character listing: three text lines, the block of materials\models\character\ and one
// empty line.
DocumentLines characterListingDocument(const FolderTree& materialsCharacter);

// The pack listing from the trees of the eight listed packs, in the order of
// packListingSections(); each tree is the whole pack, the section lists its folder.
// Throws ListingError when a pack lacks the folder its section lists.
DocumentLines packListingDocument(std::span<const FolderTree> packs, StoredBlankLines blanks);

} // namespace tvt
