/*
 * Keeps one small entry per copy of a game's file and finds the copies of a path by binary search
 * over a sorted array. An entry's key joins a hash of the path, letter case ignored, with the
 * number of the source holding the copy; the path itself is not in it. Packs, copies and repeated
 * paths go in first, finish() then sorts them, and rangeOf(), which the path lookups go through,
 * throws until that is done; copies added later call for another finish(). Sizes that do not fit
 * an entry, and those of loose files, sit in side tables tied to the entries by position.
 */
#include "documents/FileCopies.h"

#include "documents/LetterCase.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace tvt {

namespace {

// A key's low 8 bits are the source and its upper 56 the path's hash, so sorting by key groups a
// path's copies and orders them by source within the group.
constexpr std::uint64_t kSourceBits = 8;
constexpr std::uint64_t kSourceMask = (std::uint64_t{1} << kSourceBits) - 1;

} // namespace

// Sorts entries by their whole key, least significant digit first: six passes over two million
// copies cost a third of what a comparison sort of them does, which a game's read notices.
void FileIndex::sortByKey(std::vector<Entry>& entries)
{
    // 64 bits in digits of 11 take (64 + 10) / 11 = 6 passes; the last, at shift 55, has only 9
    // bits left to look at.
    constexpr unsigned kDigitBits = 11;
    constexpr std::size_t kBuckets = std::size_t{1} << kDigitBits;
    constexpr unsigned kPasses = (64 + kDigitBits - 1) / kDigitBits;
    if (entries.size() < 2)
        return;
    // Every pass's counts in one read of the keys.
    std::vector<std::array<std::size_t, kBuckets>> counts(kPasses);
    // Counting once is enough for every pass, since moving entries about does not change how many
    // of them hold a given digit.
    for (const Entry& entry : entries)
        for (unsigned pass = 0; pass < kPasses; ++pass)
            ++counts[pass][(entry.key >> (pass * kDigitBits)) & (kBuckets - 1)];
    std::vector<Entry> buffer(entries.size());
    for (unsigned pass = 0; pass < kPasses; ++pass) {
        std::array<std::size_t, kBuckets>& count = counts[pass];
        const unsigned shift = pass * kDigitBits;
        // A digit that every key shares orders nothing.
        if (count[(entries.front().key >> shift) & (kBuckets - 1)] == entries.size())
            continue;
        std::size_t start = 0;
        // Turns counts into starting places: 2, 0, 3 become 0, 2, 2. The exchange stores the
        // running start in the bucket and hands back the old count to add to it.
        for (std::size_t& bucket : count)
            start += std::exchange(bucket, start);
        // Entries are read front to back, so those with equal digits keep the order the earlier
        // passes gave them; without that the lower digits' order would be lost.
        for (const Entry& entry : entries)
            buffer[count[(entry.key >> shift) & (kBuckets - 1)]++] = entry;
        entries.swap(buffer);
    }
}

FileIndex::FileIndex() = default;

// The number given is the pack's place in m_packs, by which copiesOf() finds its name again. It
// also ranks the pack: of two that hold a path, the one added later wins.
FileIndex::Source FileIndex::addPack(std::string fileName)
{
    if (m_packs.size() >= kMostPacks)
        throw std::length_error("more than " + std::to_string(kMostPacks) + " packs");
    m_packs.push_back(std::move(fileName));
    return static_cast<Source>(m_packs.size() - 1);
}

// Eight bytes at a time, each word mixed in by a multiply, then a final mix so that the high bits,
// which the index keeps, depend on every byte. (A byte at a time cost a game of two million
// paths a tenth of a second.)
std::uint64_t FileIndex::hashOf(std::string_view path)
{
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
    // The length goes into the start value because the tail below is padded with zeros: without
    // it, a short path and the same path with a zero byte after it would hash alike.
    std::uint64_t hash = 0xcbf29ce484222325ULL ^ path.size();
    std::size_t at = 0;
    for (; at + 8 <= path.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, path.data() + at, 8);
        hash = (hash ^ smallLetters(word)) * kMultiplier;
        hash ^= hash >> 29;
    }
    // The up to seven bytes left over: a path of 19 bytes gives two words and a tail of three, one
    // of 16 a tail of 0, which is mixed in all the same.
    std::uint64_t tail = 0;
    for (std::size_t k = 0; at + k < path.size(); ++k)
        tail |= std::uint64_t{static_cast<unsigned char>(smallLetter(path[at + k]))} << (8 * k);
    hash = (hash ^ tail) * kMultiplier;
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdULL;
    hash ^= hash >> 33;
    hash *= 0xc4ceb9fe1a85ec53ULL;
    hash ^= hash >> 33;
    // The low 8 bits are cleared so that a source can be OR-ed in.
    return hash & ~kSourceMask;
}

void FileIndex::addCopy(std::string_view path, Source source, std::optional<std::uint64_t> size,
                        std::uint32_t offset)
{
    m_finished = false;
    Entry entry{hashOf(path) | source, kUnknownSize, offset};
    // For a loose file the entry's size field holds a position in m_looseSizes, not a size; there,
    // all bits set means the size is not known.
    if (source == kLoose) {
        entry.size = static_cast<std::uint32_t>(m_looseSizes.size());
        m_looseSizes.push_back(size.value_or(~std::uint64_t{0}));
    } else if (size) {
        // A size equal to the unknown mark must go aside too, or it would read as unknown. It is
        // noted under the place the entry is about to take, so this has to come before the
        // push_back.
        if (*size >= kUnknownSize)
            m_largeSizes.emplace_back(m_entries.size(), *size);
        else
            entry.size = static_cast<std::uint32_t>(*size);
    }
    m_entries.push_back(entry);
}

// Each key must come with its low 8 bits clear, as hashOf() leaves them, or OR-ing the pack in
// could give another source's number.
void FileIndex::addPackCopies(Source pack, const std::vector<PackCopy>& copies)
{
    m_finished = false;
    m_entries.reserve(m_entries.size() + copies.size());
    for (const PackCopy& copy : copies) {
        if (copy.size == kUnknownSize) // a size of its own, as addCopy keeps it
            m_largeSizes.emplace_back(m_entries.size(), copy.size);
        m_entries.push_back({copy.key | pack, copy.size, copy.offset});
    }
}

void FileIndex::addLooseCopies(const std::vector<LooseCopy>& copies)
{
    m_finished = false;
    m_entries.reserve(m_entries.size() + copies.size());
    m_looseSizes.reserve(m_looseSizes.size() + copies.size());
    for (const LooseCopy& copy : copies) {
        // The position is taken before the size is pushed, so it names the element added next.
        m_entries.push_back(
            {copy.key | kLoose, static_cast<std::uint32_t>(m_looseSizes.size()), 0});
        m_looseSizes.push_back(copy.size);
    }
}

void FileIndex::noteHeldAgain(std::string_view path)
{
    // A path may be noted many times; finish() sorts the notes and folds the repeats, and the
    // binary searches by path rely on that order.
    m_heldAgain.emplace_back(path, CopyComparison::NotCompared);
}

void FileIndex::finish()
{
    if (m_finished)
        return;
    // The large sizes name their entries by place, which sorting changes: they go by key instead.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> large;
    for (const auto& [at, size] : m_largeSizes)
        large.emplace_back(m_entries[at].key, size);
    // A path's copies stay in the order they were read, the last one the game's: a source holds
    // a path once, and sources are numbered in the order read (the loose folders last), so the
    // whole key, hash then source, sorts them so.
    sortByKey(m_entries);
    // Only this list is rebuilt: a loose entry carries its position in m_looseSizes along, and
    // that table is not reordered.
    m_largeSizes.clear();
    for (const std::pair<std::uint64_t, std::uint64_t>& entryOfSize : large) {
        const std::uint64_t key = entryOfSize.first;
        // A scan of the entries for each large size, so the cost grows with the number of such
        // sizes.
        const auto at = std::find_if(m_entries.begin(), m_entries.end(), [key](const Entry& entry) {
            return entry.key == key && entry.size == kUnknownSize;
        });
        if (at != m_entries.end())
            m_largeSizes.emplace_back(static_cast<std::size_t>(at - m_entries.begin()),
                                      entryOfSize.second);
    }
    // Each path once, spelt as it was first noted.
    std::stable_sort(m_heldAgain.begin(), m_heldAgain.end(), [](const auto& a, const auto& b) {
        return lessIgnoringCase(a.first, b.first);
    });
    // Of each run of equal paths the first stays, which after a stable sort is the earliest noted.
    m_heldAgain.erase(std::unique(m_heldAgain.begin(), m_heldAgain.end(),
                                  [](const auto& a, const auto& b) {
                                      return sameIgnoringCase(a.first, b.first);
                                  }),
                      m_heldAgain.end());
    m_entries.shrink_to_fit();
    m_looseSizes.shrink_to_fit();
    m_finished = true;
}

std::pair<std::size_t, std::size_t> FileIndex::rangeOf(std::string_view path) const
{
    if (!m_finished)
        throw std::logic_error("FileIndex looked up before finish()");
    const std::uint64_t hash = hashOf(path);
    // The source bits are masked off, so the search lands on the path's copy with the lowest
    // source number.
    const auto less = [](const Entry& entry, std::uint64_t key) {
        return (entry.key & ~kSourceMask) < key;
    };
    const auto first = std::lower_bound(m_entries.begin(), m_entries.end(), hash, less);
    auto last = first;
    // A path held by packs 0 and 3 has the neighbouring keys hash|0 and hash|3, giving a range of
    // two; a path not held gives an empty range.
    while (last != m_entries.end() && (last->key & ~kSourceMask) == hash)
        ++last;
    return {static_cast<std::size_t>(first - m_entries.begin()),
            static_cast<std::size_t>(last - m_entries.begin())};
}

// The entry must be the element of m_entries itself, not a copy of it: a large size is found by
// the entry's place, worked out from its address.
std::optional<std::uint64_t> FileIndex::sizeOf(const Entry& entry) const
{
    if ((entry.key & kSourceMask) == kLoose) {
        const std::uint64_t size = m_looseSizes[entry.size];
        return size == ~std::uint64_t{0} ? std::nullopt : std::optional(size);
    }
    if (entry.size != kUnknownSize)
        return entry.size;
    const auto at = static_cast<std::size_t>(&entry - m_entries.data());
    for (const auto& [large, size] : m_largeSizes)
        if (large == at)
            return size;
    return std::nullopt;
}

FileCopies FileIndex::copiesOf(std::string_view path) const
{
    const auto [first, last] = rangeOf(path);
    FileCopies found;
    for (std::size_t i = first; i < last; ++i) {
        const Entry& entry = m_entries[i];
        const auto source = static_cast<Source>(entry.key & kSourceMask);
        found.copies.push_back(
            {source == kLoose ? std::string(kLooseSource) : m_packs[source], sizeOf(entry), false});
    }
    if (found.copies.empty())
        return found;
    // Copies come in order of source, so the last is the one the game uses.
    found.copies.back().wins = true;
    if (found.copies.size() == 1)
        return found;
    // Reached only with two copies or more; a path without a note in m_heldAgain stays
    // NotCompared.
    found.comparison = CopyComparison::NotCompared;
    const auto held = std::lower_bound(
        m_heldAgain.begin(), m_heldAgain.end(), path,
        [](const auto& entry, std::string_view key) { return lessIgnoringCase(entry.first, key); });
    if (held != m_heldAgain.end() && sameIgnoringCase(held->first, path))
        found.comparison = held->second;
    return found;
}

// The paths come in the order finish() gave them, by name with letter case ignored.
std::vector<FileIndex::Override> FileIndex::overrides() const
{
    std::vector<Override> all;
    all.reserve(m_heldAgain.size());
    for (const auto& [path, comparison] : m_heldAgain)
        all.push_back({path, copiesOf(path)});
    return all;
}

// The same order as copiesOf(), so the last location is the winning copy's. An unknown size is
// given as 0, which a caller cannot tell from an empty file.
std::vector<FileIndex::Location> FileIndex::locationsOf(std::string_view path) const
{
    const auto [first, last] = rangeOf(path);
    std::vector<Location> found;
    for (std::size_t i = first; i < last; ++i) {
        const Entry& entry = m_entries[i];
        found.push_back({static_cast<Source>(entry.key & kSourceMask), entry.offset,
                         sizeOf(entry).value_or(0)});
    }
    return found;
}

// A path that was not noted as held again is passed over without an error. The search needs the
// order made by finish().
void FileIndex::setComparison(std::string_view path, CopyComparison comparison)
{
    const auto held = std::lower_bound(
        m_heldAgain.begin(), m_heldAgain.end(), path,
        [](const auto& entry, std::string_view key) { return lessIgnoringCase(entry.first, key); });
    if (held != m_heldAgain.end() && sameIgnoringCase(held->first, path))
        held->second = comparison;
}

// An estimate: vectors of plain values count by capacity, so room reserved but unused is included,
// while notes and pack names count one by one with their text.
std::size_t FileIndex::memoryBytes() const
{
    std::size_t bytes = m_entries.capacity() * sizeof(Entry) +
                        m_looseSizes.capacity() * sizeof(std::uint64_t) +
                        m_largeSizes.capacity() * sizeof(m_largeSizes[0]);
    for (const auto& [path, comparison] : m_heldAgain)
        bytes += sizeof(m_heldAgain[0]) + path.capacity();
    for (const std::string& pack : m_packs)
        bytes += sizeof(pack) + pack.capacity();
    return bytes;
}

} // namespace tvt
