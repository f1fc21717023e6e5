#pragma once

#include "documents/FolderTree.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tvt {

using Files = std::vector<std::pair<std::string, std::uint64_t>>;

// A folder's files, in the tree's order.
inline Files filesOf(FolderTree::Folder folder)
{
    Files files;
    for (std::size_t i = 0; i < folder.fileCount(); ++i)
        files.emplace_back(folder.file(i).name, folder.file(i).size);
    return files;
}

} // namespace tvt
