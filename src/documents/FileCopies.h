#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tvt {

// One copy of a game's file: where it lies and how large it is.
struct FileCopy {
    std::string source;                // "pack003.vpk", or kLooseSource
    std::optional<std::uint64_t> size; // unknown where only the documents tell of the copy
    bool wins = false;                 // the copy the game gets
};

inline constexpr std::string_view kLooseSource = "loose";

// How the copies of a path compare with the one the game gets.
enum class CopyComparison {
    Single,      // one copy only
    NotCompared, // more than one, their bytes not looked at (sizes unknown, or not yet read)
    Identical,   // every copy has the winner's bytes
    Differs,     // at least one copy has other bytes (or another size)
};

// Every copy of one path, in the order the game reads them; the last one wins.
struct FileCopies {
    std::vector<FileCopy> copies;
    CopyComparison comparison = CopyComparison::Single;
};

// Which packs and loose folders hold a copy of each file of a game, each copy's size, and the
// copy the game gets: a later pack's over an earlier one's, a loose file over any pack's, so the
// copy read last. Paths are relative to the game's folder, "/" between names
// ("materials/models/character/eyes/eye.vmt"); as the game finds its files, a path is one path
// whatever its letter case ("Materials/Models/..." is the same path), spelt in overrides() as it
// was first noted.
//
// Built once, then only read (from any thread). A copy costs 16 bytes however long its path: an
// entry keeps a 56-bit hash of the path, not the path, so a path is looked up by its hash (two of
// a game's paths sharing one is a chance of about 1 in 10^7 for two million paths). Only the
// paths held more than once are kept whole, as overrides() lists them.
class FileIndex {
public:
    using Source = std::uint8_t;
    // Sources are the packs in the order read; the loose folders are one source.
    static constexpr Source kLoose = 255;
    static constexpr std::size_t kMostPacks = 255;

    FileIndex();

    // A pack, in the order the game reads them (at most kMostPacks: std::length_error past it).
    Source addPack(std::string fileName);
    std::size_t packCount() const { return m_packs.size(); }
    const std::string& packName(Source pack) const { return m_packs[pack]; }

    // A copy of path in a source, read after every copy added before it. offset is where a
    // pack's copy starts in its file (for comparing copies); size may be unknown.
    void addCopy(std::string_view path, Source source, std::optional<std::uint64_t> size,
                 std::uint32_t offset = 0);
    // A pack's copy as a reader of the pack on a thread of its own keeps it (keyOf its path), to
    // be added with the pack's others in one go, as if by addCopy one after the other.
    struct PackCopy {
        std::uint64_t key;
        std::uint32_t size;
        std::uint32_t offset;
    };
    static std::uint64_t keyOf(std::string_view path) { return hashOf(path); }
    void addPackCopies(Source pack, const std::vector<PackCopy>& copies);
    // Loose copies kept so (keyOf their paths, and their sizes), added as by addCopy.
    struct LooseCopy {
        std::uint64_t key;
        std::uint64_t size;
    };
    void addLooseCopies(const std::vector<LooseCopy>& copies);
    // Says that path has just been given a further copy, so that overrides() can name it (the
    // index keeps no path of its own).
    void noteHeldAgain(std::string_view path);
    // Sorts the copies by path once all are in; lookups need it.
    void finish();

    // Every copy of path, none when no source holds it.
    FileCopies copiesOf(std::string_view path) const;
    std::size_t copyCount() const { return m_entries.size(); }
    // Room for this many more copies, made at once.
    void reserve(std::size_t more) { m_entries.reserve(m_entries.size() + more); }

    // Each path held more than once, in the order of its bytes (A to Z taken as small letters),
    // with its copies.
    struct Override {
        std::string path;
        FileCopies copies;
    };
    std::vector<Override> overrides() const;

    // Where a copy lies, for comparing copies: the pack (or kLoose) and its offset in the pack.
    struct Location {
        Source source = 0;
        std::uint32_t offset = 0;
        std::uint64_t size = 0;
    };
    std::vector<Location> locationsOf(std::string_view path) const;
    // The result of comparing the bytes of a path's copies, for a path held more than once.
    void setComparison(std::string_view path, CopyComparison comparison);

    // The bytes the index holds, for the benchmarks.
    std::size_t memoryBytes() const;

private:
    struct Entry {
        std::uint64_t key;  // the path's hash in the high 56 bits, the source in the low 8
        std::uint32_t size; // a pack copy's size; a loose copy's index in m_looseSizes
        std::uint32_t offset;
    };
    static std::uint64_t hashOf(std::string_view path);
    static void sortByKey(std::vector<Entry>& entries);
    // The entries of path, as a range of m_entries.
    std::pair<std::size_t, std::size_t> rangeOf(std::string_view path) const;
    std::optional<std::uint64_t> sizeOf(const Entry& entry) const;

    std::vector<std::string> m_packs;
    std::vector<Entry> m_entries;
    std::vector<std::uint64_t> m_looseSizes;
    static constexpr std::uint32_t kUnknownSize = 0xFFFFFFFF;
    // A pack copy of kUnknownSize or more bytes (none in a real pack) is kept here by its entry.
    std::vector<std::pair<std::size_t, std::uint64_t>> m_largeSizes;
    // The paths held more than once, sorted, with how their copies compare.
    std::vector<std::pair<std::string, CopyComparison>> m_heldAgain;
    bool m_finished = false;
};

} // namespace tvt
