#pragma once

#include "documents/LetterCase.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tvt {

// A folder and everything below it, as a listing describes it. Every folder and file is kept
// once, flat: its own name (in one buffer of all the names), its parent, and a file's size; a
// path is never stored, so a tree costs the same few bytes an entry however deep it goes. Each
// folder's files and subfolders are kept in name order (compareNames). EntryTree builds one from
// paths.
class FolderTree {
public:
    using Index = std::uint32_t;

    // One entry as it is stored, in 24 bytes. parent comes before its entries (a lower index);
    // index 0 is the root folder. A folder's size is its number among the folders, given when
    // the tree is made (what a folder holds is kept apart, as few entries are folders).
    struct Node {
        std::uint64_t size = 0; // a file's bytes
        Index nameStart = 0;    // in the names
        Index parent = 0;
        std::uint16_t nameLength = 0;
        bool folder = false;
    };

    struct File {
        std::string_view name;
        std::uint64_t size = 0;
    };

    // A folder of a tree, valid as long as the tree is (neither destroyed nor moved).
    class Folder {
    public:
        Folder(const FolderTree& tree, Index node) : m_tree(&tree), m_node(node) {}

        std::string_view name() const { return m_tree->name(m_node); }
        std::size_t fileCount() const { return m_tree->held(m_node).files; }
        std::size_t folderCount() const { return m_tree->held(m_node).folders; }
        bool empty() const { return fileCount() == 0 && folderCount() == 0; }
        // In name order.
        File file(std::size_t i) const;
        Folder folder(std::size_t i) const;

        // The folder at a path below this one ("npc/common"; "\" also separates, and an empty
        // name is passed over), or nullopt; with LetterCase::Ignored, "NPC/Common" finds it too.
        std::optional<Folder> find(std::string_view relativePath,
                                   LetterCase letters = LetterCase::Exact) const;

    private:
        const FolderTree* m_tree;
        Index m_node;
    };

    // An empty root folder.
    FolderTree();
    // The tree of nodes whose names lie in names (node 0, a folder, is the root). Throws
    // std::invalid_argument when a node's parent is not a folder before it, or its name lies
    // outside names.
    FolderTree(std::vector<Node> nodes, std::string names);

    Folder root() const { return Folder(*this, 0); }
    std::optional<Folder> find(std::string_view relativePath,
                               LetterCase letters = LetterCase::Exact) const
    {
        return root().find(relativePath, letters);
    }
    // Files and folders, the root not counted.
    std::size_t entryCount() const { return m_nodes.size() - 1; }
    // The bytes of all names, each stored once.
    std::size_t nameBytes() const { return m_names.size(); }

private:
    std::string_view name(Index node) const
    {
        return std::string_view(m_names).substr(m_nodes[node].nameStart, m_nodes[node].nameLength);
    }

    // What a folder holds: where its files, then its folders, start in the order, and how many
    // of each it holds directly.
    struct Held {
        Index first = 0;
        Index files = 0;
        Index folders = 0;
    };
    const Held& held(Index folder) const { return m_held[m_nodes[folder].size]; }

    std::vector<Node> m_nodes;
    std::vector<Held> m_held;   // by folder number
    std::vector<Index> m_order; // each folder's files, then its folders, in name order
    std::string m_names;
};

// The byte total of a tree so far plus one more size, or a message when it does not fit in 64
// bits ("" and the sum in total when it does).
std::string addToTotal(std::uint64_t& total, std::uint64_t size);

} // namespace tvt
