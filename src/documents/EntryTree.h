#pragma once

#include "documents/FolderTree.h"
#include "documents/LetterCase.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tvt {

// Entries that do not make a tree; the message names where the entry came from.
class TreeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A tree built entry by entry, refusing a path listed again, a name that is a file and a folder
// both, and sizes that add up past 64 bits: TreeError "WHERE: what", WHERE from describe
// (given the entry's number), and the first of a pair named with firstPhrase ("on line 3",
// "in entry 3"), or, where entries come from several places, by placeOfFirst ("in pack001.vpk").
// Each name is stored once, in the tree's own nodes, whatever the length of the paths. With
// LetterCase::Ignored, names that differ only in letter case are one name, spelt as it was
// first added.
class EntryTree {
public:
    using Describe = std::function<std::string(std::size_t number)>;
    EntryTree(Describe describe, std::string_view firstPhrase, Describe placeOfFirst = {},
              LetterCase letters = LetterCase::Exact);
    ~EntryTree();
    EntryTree(const EntryTree&) = delete;
    EntryTree& operator=(const EntryTree&) = delete;

    // Room for this many entries and bytes of names in all, made at once where the caller knows
    // them (from the counts of what it merges): the tree then grows by no doubling.
    void reserve(std::size_t entries, std::size_t nameBytes);
    // path is checked by the caller (relativePathProblem); folder says it is an empty folder.
    void add(std::string_view path, std::uint64_t size, bool folder, std::size_t number);
    // A file; one of that path already there takes the new size in place of refusing it.
    enum class Added { New, Replaced };
    Added addOrReplace(std::string_view path, std::uint64_t size, std::size_t number);
    // Every file of another tree added as by addOrReplace, one folder at a time, all under
    // number and below the folder under ("materials", made if it is not there; "" for the
    // root): a folder met again is looked up once for all its entries, not once for each path
    // below it. Gives each file that replaced one: its path as this tree spells it, and as the
    // other tree does (under in front).
    struct Replaced {
        std::string path;
        std::string otherPath;
    };
    std::vector<Replaced> mergeFiles(const FolderTree& other, std::size_t number,
                                     std::string_view under = {});
    // The tree, once every entry is in; the builder is left empty.
    FolderTree finish();
    [[noreturn]] void fail(std::size_t number, const std::string& message) const;

private:
    struct Building;
    enum class Again { Refuse, Replace };
    Added insert(std::string_view path, std::uint64_t size, bool folder, std::size_t number,
                 Again again);
    // The file of that name in the folder parent: in place of the one found (a node, or 0 for
    // none), or new; its size counted in the total.
    void placeFile(std::uint32_t parent, std::string_view name, std::uint64_t size,
                   std::size_t number, std::uint32_t hash, std::uint32_t found);
    std::string where(std::size_t number) const;
    std::string pathOf(std::uint32_t node) const;
    std::string firstListed(std::size_t number) const;

    Describe m_describe;
    std::string_view m_firstPhrase;
    Describe m_placeOfFirst;
    std::unique_ptr<Building> m_building;
    std::uint64_t m_total = 0;
};

} // namespace tvt
