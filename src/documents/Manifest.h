#pragma once

#include "documents/FolderTree.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tvt {

// A manifest that cannot be read; the message names the manifest and the line.
class ManifestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class ManifestEntryKind {
    File,
    EmptyFolder, // written as "path/"
};

// One line of a manifest: a file (path and size) or an empty folder (path alone).
struct ManifestEntry {
    std::string path; // relative, "/" between names, no "/" at the end
    std::uint64_t size = 0;
    ManifestEntryKind kind = ManifestEntryKind::File;

    friend bool operator==(const ManifestEntry&, const ManifestEntry&) = default;
};

// Limits that no real tree reaches (the game's longest path has 131 characters and 11 folders),
// so that a hostile manifest or pack cannot make a listing huge or its building deep.
inline constexpr std::size_t kLongestPath = 4096; // characters
inline constexpr std::size_t kDeepestPath = 256;  // folders above a file, or of a folder path

// What is wrong with a relative path of a tree ("" when nothing is): it must not be empty,
// absolute, start with a drive, hold an empty name, "." or "..", or a control character, nor
// be longer than kLongestPath or deeper than kDeepestPath, and it must be UTF-8. Both "/" and
// "\" separate names.
std::string relativePathProblem(std::string_view path);

// The byte total of a tree so far plus one more size, or a message when it does not fit in 64
// bits ("" and the sum in total when it does).
std::string addToTotal(std::uint64_t& total, std::uint64_t size);

// A path with "/" in place of "\" between its names.
std::string withForwardSlashes(std::string_view path);

// A manifest is text, one entry a line: "PATH<TAB>SIZE" for a file, "PATH/" for an empty
// folder; "/" (or "\") separates names, sizes are decimal bytes; empty lines are ignored.
// Throws ManifestError "NAME:LINE: ..." for a malformed line, a bad size, a path that leaves
// the root or passes the limits, a duplicate path, a path that is both a file and a folder, or
// sizes that add up past what 64 bits hold, or a line that is not UTF-8. A UTF-8 byte order
// mark at the start is skipped.
FolderTree readManifest(std::string_view text, std::string_view sourceName);

// A tree built entry by entry, refusing a path listed again, a name that is a file and a folder
// both, and sizes that add up past 64 bits: ManifestError "WHERE: what", WHERE from describe
// (given the entry's number), and the first of a pair named with firstPhrase ("on line 3",
// "in entry 3"), or, where entries come from several places, by placeOfFirst ("in pack001.vpk").
// Each name is stored once, in the tree's own nodes, whatever the length of the paths.
class EntryTree {
public:
    using Describe = std::function<std::string(std::size_t number)>;
    EntryTree(Describe describe, std::string_view firstPhrase, Describe placeOfFirst = {});
    ~EntryTree();
    EntryTree(const EntryTree&) = delete;
    EntryTree& operator=(const EntryTree&) = delete;

    // path is checked by the caller (relativePathProblem); folder says it is an empty folder.
    void add(std::string_view path, std::uint64_t size, bool folder, std::size_t number);
    // A file; one of that path already there takes the new size in place of refusing it.
    void addOrReplace(std::string_view path, std::uint64_t size, std::size_t number);
    // The tree, once every entry is in; the builder is left empty.
    FolderTree finish();
    [[noreturn]] void fail(std::size_t number, const std::string& message) const;

private:
    struct Building;
    enum class Again { Refuse, Replace };
    void insert(std::string_view path, std::uint64_t size, bool folder, std::size_t number,
                Again again);
    std::string where(std::size_t number) const;
    std::string firstListed(std::size_t number) const;

    Describe m_describe;
    std::string_view m_firstPhrase;
    Describe m_placeOfFirst;
    std::unique_ptr<Building> m_building;
    std::uint64_t m_total = 0;
};

// The manifest text of entries, in name order of their paths (bytes compared), LF endings.
std::string writeManifest(std::vector<ManifestEntry> entries);

} // namespace tvt
