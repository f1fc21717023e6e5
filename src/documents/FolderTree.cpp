#include "documents/FolderTree.h"

#include "documents/NameOrder.h"
#include "documents/TreePath.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace tvt {

std::string addToTotal(std::uint64_t& total, std::uint64_t size)
{
    if (size > UINT64_MAX - total)
        return "the sizes add up past " + std::to_string(UINT64_MAX) +
               " bytes, more than a total can hold";
    total += size;
    return {};
}

FolderTree::FolderTree() : FolderTree({Node{0, 0, 0, true, 0, 0, 0, 0}}, {}) {}

FolderTree::FolderTree(std::vector<Node> nodes, std::string names)
    : m_nodes(std::move(nodes)), m_names(std::move(names))
{
    if (m_nodes.empty() || !m_nodes[0].folder)
        throw std::invalid_argument("a folder tree starts with its root folder");
    if (m_nodes.size() > std::numeric_limits<Index>::max())
        throw std::invalid_argument("a folder tree holds too many entries");
    for (Node& node : m_nodes)
        node.first = node.files = node.folders = 0;
    // How many files and folders each folder holds; a parent comes before what it holds.
    for (Index i = 1; i < m_nodes.size(); ++i) {
        const Node& node = m_nodes[i];
        if (node.parent >= i || !m_nodes[node.parent].folder ||
            std::uint64_t(node.nameStart) + node.nameLength > m_names.size())
            throw std::invalid_argument("a folder tree's node " + std::to_string(i) +
                                        " has no folder before it or a name outside the names");
        ++(node.folder ? m_nodes[node.parent].folders : m_nodes[node.parent].files);
    }
    // Each folder's entries in one run of the order: its files, then its folders.
    Index next = 0;
    for (Node& node : m_nodes) {
        if (!node.folder)
            continue;
        node.first = next;
        next += node.files + node.folders;
    }
    m_order.resize(next);
    std::vector<Index> placed(m_nodes.size(), 0); // of each folder's entries so far
    for (const bool folders : {false, true}) {
        for (Index i = 1; i < m_nodes.size(); ++i) {
            const Node& node = m_nodes[i];
            if (node.folder != folders)
                continue;
            const Node& parent = m_nodes[node.parent];
            m_order[parent.first + placed[node.parent]++] = i;
        }
    }
    // A tree merged from sorted trees holds most folders' entries in order already: they are
    // only looked over.
    const auto byName = [&](Index a, Index b) { return compareNames(name(a), name(b)) < 0; };
    const auto sort = [&](std::vector<Index>::iterator begin, std::vector<Index>::iterator end) {
        if (!std::is_sorted(begin, end, byName))
            std::sort(begin, end, byName);
    };
    for (const Node& node : m_nodes) {
        if (!node.folder)
            continue;
        const auto files = m_order.begin() + node.first;
        sort(files, files + node.files);
        sort(files + node.files, files + node.files + node.folders);
    }
}

FolderTree::File FolderTree::Folder::file(std::size_t i) const
{
    const Node& folder = m_tree->m_nodes[m_node];
    const Index file = m_tree->m_order[folder.first + i];
    return {m_tree->name(file), m_tree->m_nodes[file].size};
}

FolderTree::Folder FolderTree::Folder::folder(std::size_t i) const
{
    const Node& folder = m_tree->m_nodes[m_node];
    return Folder(*m_tree, m_tree->m_order[folder.first + folder.files + i]);
}

std::optional<FolderTree::Folder> FolderTree::Folder::find(std::string_view relativePath,
                                                           LetterCase letters) const
{
    Folder folder = *this;
    while (!relativePath.empty()) {
        const std::size_t separator = findSeparator(relativePath);
        const std::string_view childName = relativePath.substr(0, separator);
        relativePath = separator == std::string_view::npos ? std::string_view()
                                                           : relativePath.substr(separator + 1);
        if (childName.empty())
            continue;
        // The folders are in name order, which tells names apart by their bytes at the last.
        const Node& node = folder.m_tree->m_nodes[folder.m_node];
        const auto begin = m_tree->m_order.begin() + node.first + node.files;
        const auto end = begin + node.folders;
        // With case ignored, the folder's few subfolders are gone through one by one.
        const auto found = letters == LetterCase::Exact
                               ? std::lower_bound(begin, end, childName,
                                                  [&](Index a, std::string_view b) {
                                                      return compareNames(m_tree->name(a), b) < 0;
                                                  })
                               : std::find_if(begin, end, [&](Index a) {
                                     return sameIgnoringCase(m_tree->name(a), childName);
                                 });
        if (found == end ||
            (letters == LetterCase::Exact ? m_tree->name(*found) != childName
                                          : !sameIgnoringCase(m_tree->name(*found), childName)))
            return std::nullopt;
        folder = Folder(*m_tree, *found);
    }
    return folder;
}

} // namespace tvt
