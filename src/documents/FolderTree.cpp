#include "documents/FolderTree.h"

namespace tvt {

const FolderTree* FolderTree::find(std::string_view relativePath) const
{
    const FolderTree* folder = this;
    while (!relativePath.empty()) {
        const std::size_t separator = findSeparator(relativePath);
        const std::string_view childName = relativePath.substr(0, separator);
        relativePath = separator == std::string_view::npos ? std::string_view()
                                                           : relativePath.substr(separator + 1);
        if (childName.empty())
            continue;
        const FolderTree* next = nullptr;
        for (const FolderTree& child : folder->folders) {
            if (child.name == childName) {
                next = &child;
                break;
            }
        }
        if (next == nullptr)
            return nullptr;
        folder = next;
    }
    return folder;
}

} // namespace tvt
