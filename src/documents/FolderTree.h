#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tvt {

// One file of a folder tree: its bare name and its size in bytes.
struct ListingFile {
    std::string name;
    std::uint64_t size = 0;

    friend bool operator==(const ListingFile&, const ListingFile&) = default;
};

// A folder and everything below it, as a listing describes it. The order of files and
// folders here carries no meaning: a listing sorts them by name.
struct FolderTree {
    std::string name; // empty for the root of a tree
    std::vector<ListingFile> files;
    std::vector<FolderTree> folders;

    // The folder at a path below this one ("npc/common", "\" also separates), or nullptr.
    const FolderTree* find(std::string_view relativePath) const;

    friend bool operator==(const FolderTree&, const FolderTree&) = default;
};

} // namespace tvt
