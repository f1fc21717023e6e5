#pragma once

#include "documents/DocumentLine.h"

#include <span>
#include <string_view>

namespace tvt {

// One of the eight pack sections that list a folder: which pack it lists, which folder of the
// pack's tree, and how its rows name that folder.
struct PackListingSection {
    std::string_view pack;     // the pack's stem: a user's "docgen pack" names its manifest so
    std::string_view folder;   // the folder of the pack's tree that the section lists
    std::string_view rootPath; // the folder as the rows write it
};

std::span<const PackListingSection> packListingSections();

// The pack-by-pack listing: its three-line note, then ten sections (a title, a rule of dots
// one longer than the title, then rows or a remark, then empty lines), three empty lines at
// the end. sectionRows holds the labelled rows of the eight listed sections, in order.
// Throws std::invalid_argument when it does not hold eight.
DocumentLines buildPackListing(std::span<const DocumentLines> sectionRows);

} // namespace tvt
