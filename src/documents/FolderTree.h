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

// Where the next "/" or "\" of a path lies from start on, or npos. (A loop of its own:
// find_first_of searches its set of two once for every character, which a listing of a game's
// hundred thousand paths notices.)
inline std::size_t findSeparator(std::string_view path, std::size_t start = 0)
{
    for (std::size_t i = start; i < path.size(); ++i)
        if (path[i] == '/' || path[i] == '\\')
            return i;
    return std::string_view::npos;
}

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
