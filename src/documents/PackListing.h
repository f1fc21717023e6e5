#pragma once

#include "documents/FolderTree.h"
#include "documents/StoredFormWriter.h"

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tvt {

// One of the eight pack sections that list a folder: which pack it lists, which folder of the
// pack's tree, and how its rows name that folder.
struct PackListingSection {
    std::string_view pack;     // the pack's stem: a user's "docgen pack" names its manifest so
    std::string_view folder;   // the folder of the pack's tree that the section lists
    std::string_view rootPath; // the folder as the rows write it
};

std::span<const PackListingSection> packListingSections();

// Writes the pack-by-pack listing: its three-line note, then ten sections (a title, a rule of
// dots one longer than the title, then rows or a remark, then empty lines), three empty lines at
// the end. writeRows writes the labelled rows of each of the eight listed sections into out,
// given its number in packListingSections().
void writePackListing(StoredFormWriter& out,
                      const std::function<void(std::size_t section)>& writeRows);

// One pack of a user's own game: its file name ("pack003.vpk") and its whole tree.
struct NamedPack {
    std::string fileName;
    FolderTree tree;
};

// The pack-by-pack listing of any packs in the shipped listing's grammar: the same three-line
// note, then one section per pack, in the order given: a title naming the pack file, a rule of
// dots one longer than the title, the labelled rows of the pack's whole tree with its folders
// named from root (or, for a pack with no files, an empty line and a remark), then two empty
// lines, three after the last. Built as the listings of ListingDocuments.h are (ListingError
// naming the pack and the folder whose rows take it past kLargestDocument).
StoredDocument userPackListing(std::span<const NamedPack> packs, std::string_view root);

// The same in two steps, so that each pack's section can be written on a thread of its own
// while its tree is at hand: a pack's section (its title, its rule and its rows or remark;
// ListingError names the pack), then the listing of the sections in the packs' order.
StoredLines userPackSection(std::string_view fileName, FolderTree::Folder root,
                            std::string_view rootPath, BuiltAs as = BuiltAs::StoredForm);
StoredDocument userPackListing(std::vector<StoredLines> sections, BuiltAs as = BuiltAs::StoredForm);

} // namespace tvt
