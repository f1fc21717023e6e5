/*
 * Turns a flat list of nodes into a tree whose folders can be listed and searched by name. The
 * constructor checks the nodes, numbers the folders, counts what each holds, and lays out one
 * order array in which every folder owns a run: its files, then its subfolders, each part sorted
 * by name. Folder's methods are views into that array, so they reach an entry by adding to the
 * start of a run. The search walks down a path one name at a time and relies on the sorting done
 * at construction.
 */
#include "documents/FolderTree.h"

#include "documents/NameOrder.h"
#include "documents/TreePath.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace tvt {

// Compares size with the room left rather than adding first, since an unsigned sum would wrap
// unnoticed. On refusal total keeps its old value.
std::string addToTotal(std::uint64_t& total, std::uint64_t size)
{
    if (size > UINT64_MAX - total)
        return "the sizes add up past " + std::to_string(UINT64_MAX) +
               " bytes, more than a total can hold";
    total += size;
    return {};
}

// The fields take 8 + 4 + 4 + 2 + 1 = 19 bytes, padded to 24 by the alignment of the 64-bit size.
static_assert(sizeof(FolderTree::Node) == 24, "a node takes 24 bytes");

FolderTree::FolderTree() : FolderTree({Node{0, 0, 0, 0, true}}, {}) {}

FolderTree::FolderTree(std::vector<Node> nodes, std::string names)
    : m_nodes(std::move(nodes)), m_names(std::move(names))
{
    if (m_nodes.empty() || !m_nodes[0].folder)
        throw std::invalid_argument("a folder tree starts with its root folder");
    if (m_nodes.size() > std::numeric_limits<Index>::max())
        throw std::invalid_argument("a folder tree holds too many entries");
    // Each folder numbered; how many files and folders each holds (a parent comes before what
    // it holds).
    for (Node& node : m_nodes)
        if (node.folder) {
            // Whatever size the caller gave a folder is overwritten here. The root comes first, so
            // it gets number 0.
            node.size = m_held.size();
            m_held.emplace_back();
        }
    for (Index i = 1; i < m_nodes.size(); ++i) {
        const Node& node = m_nodes[i];
        // A parent with a lower index rules out cycles. The sum is made in 64 bits because a
        // 32-bit one could wrap and pass the check.
        if (node.parent >= i || !m_nodes[node.parent].folder ||
            std::uint64_t(node.nameStart) + node.nameLength > m_names.size())
            throw std::invalid_argument("a folder tree's node " + std::to_string(i) +
                                        " has no folder before it or a name outside the names");
        Held& parent = m_held[m_nodes[node.parent].size];
        ++(node.folder ? parent.folders : parent.files);
    }
    // Each folder's entries in one run of the order: its files, then its folders.
    Index next = 0;
    // If the root holds 2 files and 1 folder, its run starts at 0 and the next folder's at 3.
    for (Held& folder : m_held) {
        folder.first = next;
        next += folder.files + folder.folders;
    }
    m_order.resize(next);
    std::vector<Index> placed(m_held.size(), 0); // of each folder's entries so far
    // Files are placed in the first pass and folders in the second; placed carries on between
    // them, so folders land right after the files.
    for (const bool folders : {false, true}) {
        for (Index i = 1; i < m_nodes.size(); ++i) {
            const Node& node = m_nodes[i];
            if (node.folder != folders)
                continue;
            const auto parent = static_cast<std::size_t>(m_nodes[node.parent].size);
            m_order[m_held[parent].first + placed[parent]++] = i;
        }
    }
    // A tree merged from sorted trees holds most folders' entries in order already: they are
    // only looked over.
    const auto byName = [&](Index a, Index b) { return compareNames(name(a), name(b)) < 0; };
    const auto sort = [&](std::vector<Index>::iterator begin, std::vector<Index>::iterator end) {
        if (!std::is_sorted(begin, end, byName))
            std::sort(begin, end, byName);
    };
    for (const Held& folder : m_held) {
        const auto files = m_order.begin() + folder.first;
        sort(files, files + folder.files);
        sort(files + folder.files, files + folder.files + folder.folders);
    }
}

// i must be below fileCount(): it isn't checked, and a larger one lands in the subfolders or
// another folder's run.
FolderTree::File FolderTree::Folder::file(std::size_t i) const
{
    const Held& folder = m_tree->held(m_node);
    const Index file = m_tree->m_order[folder.first + i];
    return {m_tree->name(file), m_tree->m_nodes[file].size};
}

FolderTree::Folder FolderTree::Folder::folder(std::size_t i) const
{
    const Held& folder = m_tree->held(m_node);
    return Folder(*m_tree, m_tree->m_order[folder.first + folder.files + i]);
}

std::optional<FolderTree::Folder> FolderTree::Folder::find(std::string_view relativePath,
                                                           LetterCase letters) const
{
    Folder folder = *this;
    while (!relativePath.empty()) {
        const std::size_t separator = findSeparator(relativePath);
        const std::string_view childName = relativePath.substr(0, separator);
        // Without the npos case, npos + 1 would wrap to 0 and the last name would be looked up
        // again.
        relativePath = separator == std::string_view::npos ? std::string_view()
                                                           : relativePath.substr(separator + 1);
        if (childName.empty())
            continue;
        // The folders are in name order, which tells names apart by their bytes at the last.
        const Held& held = m_tree->held(folder.m_node);
        const auto begin = m_tree->m_order.begin() + held.first + held.files;
        const auto end = begin + held.folders;
        // With case ignored, the folder's few subfolders are gone through one by one.
        const auto found = letters == LetterCase::Exact
                               ? std::lower_bound(begin, end, childName,
                                                  [&](Index a, std::string_view b) {
                                                      // This must be the order the constructor sorted by,
                                                      // or the binary search misses names.
                                                      return compareNames(m_tree->name(a), b) < 0;
                                                  })
                               : std::find_if(begin, end, [&](Index a) {
                                     return sameIgnoringCase(m_tree->name(a), childName);
                                 });
        // lower_bound stops at the first name not before childName, which may be a different name.
        if (found == end ||
            (letters == LetterCase::Exact ? m_tree->name(*found) != childName
                                          : !sameIgnoringCase(m_tree->name(*found), childName)))
            return std::nullopt;
        folder = Folder(*m_tree, *found);
    }
    return folder;
}

} // namespace tvt
