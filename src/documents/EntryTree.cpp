#include "documents/EntryTree.h"

#include "documents/QuotedField.h"
#include "documents/TreePath.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <random>
#include <unordered_map>
#include <vector>

namespace tvt {

namespace {

// A path as a message quotes it, with "/" between its names.
std::string quotedPath(std::string_view path) { return quotedField(withForwardSlashes(path)); }

std::uint64_t rotateLeft(std::uint64_t x, int bits) { return (x << bits) | (x >> (64 - bits)); }

// SipHash-1-3 of a folder's index and a name under a key of the tree's own: names made to fall
// on one slot (as an unkeyed hash lets a hostile manifest make them) cannot be found without the
// key, so no input turns the index into a list.
class SipHash {
public:
    SipHash(std::uint64_t k0, std::uint64_t k1)
        : m_v{k0 ^ 0x736f6d6570736575ull, k1 ^ 0x646f72616e646f6dull, k0 ^ 0x6c7967656e657261ull,
              k1 ^ 0x7465646279746573ull}
    {
    }

    std::uint64_t of(std::uint64_t parent, std::string_view name)
    {
        word(parent);
        std::size_t at = 0;
        for (; at + 8 <= name.size(); at += 8) {
            std::uint64_t m = 0;
            std::memcpy(&m, name.data() + at, 8);
            word(m);
        }
        std::uint64_t last = std::uint64_t((8 + name.size()) & 0xff) << 56;
        for (std::size_t i = 0; at + i < name.size(); ++i)
            last |= std::uint64_t(static_cast<unsigned char>(name[at + i])) << (8 * i);
        word(last);
        m_v[2] ^= 0xff;
        for (int i = 0; i < 3; ++i)
            round();
        return m_v[0] ^ m_v[1] ^ m_v[2] ^ m_v[3];
    }

private:
    void word(std::uint64_t m)
    {
        m_v[3] ^= m;
        round();
        m_v[0] ^= m;
    }

    void round()
    {
        auto& [v0, v1, v2, v3] = m_v;
        v0 += v1, v1 = rotateLeft(v1, 13), v1 ^= v0, v0 = rotateLeft(v0, 32);
        v2 += v3, v3 = rotateLeft(v3, 16), v3 ^= v2;
        v0 += v3, v3 = rotateLeft(v3, 21), v3 ^= v0;
        v2 += v1, v1 = rotateLeft(v1, 17), v1 ^= v2, v2 = rotateLeft(v2, 32);
    }

    std::array<std::uint64_t, 4> m_v;
};

std::uint64_t randomKey()
{
    std::random_device device;
    return (std::uint64_t(device()) << 32) ^ device();
}

} // namespace

// The nodes of the tree while it is built, with an index of them by parent and name, the
// number of the entry that made each, and the number that listed a folder as empty.
struct EntryTree::Building {
    using Index = FolderTree::Index;

    explicit Building(LetterCase given) : letters(given) {}

    const LetterCase letters;
    const std::uint64_t key0 = randomKey();
    const std::uint64_t key1 = randomKey();
    std::string small; // a name with small letters, for its hash

    std::vector<FolderTree::Node> nodes{FolderTree::Node{0, 0, 0, 0, true}};
    std::string names;
    std::vector<std::uint64_t> numbers{0};
    // The index: each slot a node (0, the root, for none) and the low 32 bits of its name's hash,
    // which place it (the table never grows past 2^32 slots) and tell most names apart without
    // a look at the node.
    struct Slot {
        Index node = 0;
        std::uint32_t hash = 0;
    };
    std::vector<Slot> slots = std::vector<Slot>(1024);
    std::unordered_map<Index, std::size_t> listed;

    std::string_view name(Index node) const
    {
        return std::string_view(names).substr(nodes[node].nameStart, nodes[node].nameLength);
    }

    // Names that are one name hash alike: with letter case ignored, each is hashed with small
    // letters.
    std::uint32_t hashOf(Index parent, std::string_view name)
    {
        if (letters == LetterCase::Ignored && hasCapital(name)) {
            small.assign(name);
            for (char& c : small)
                c = smallLetter(c);
            name = small;
        }
        return static_cast<std::uint32_t>(SipHash(key0, key1).of(parent, name));
    }

    bool sameName(std::string_view a, std::string_view b) const
    {
        return letters == LetterCase::Ignored ? sameIgnoringCase(a, b) : a == b;
    }

    // The entry of that name in the folder parent, or 0; hash is hashOf(parent, name).
    Index find(Index parent, std::string_view name, std::uint32_t hash) const
    {
        const std::size_t mask = slots.size() - 1;
        for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const Slot& at = slots[slot];
            if (at.node == 0 || (at.hash == hash && nodes[at.node].parent == parent &&
                                 sameName(this->name(at.node), name)))
                return at.node;
        }
    }

    // Asks for the slot a hash starts at to be fetched into the caches.
    void prefetch(std::uint32_t hash) const
    {
#if defined(__GNUC__)
        __builtin_prefetch(&slots[hash & (slots.size() - 1)]);
#else
        static_cast<void>(hash);
#endif
    }

    void index(Slot entry)
    {
        const std::size_t mask = slots.size() - 1;
        std::size_t slot = entry.hash & mask;
        while (slots[slot].node != 0)
            slot = (slot + 1) & mask;
        slots[slot] = entry;
    }

    // A new entry, or 0 when the tree cannot count one more (why says so); hash is
    // hashOf(parent, name).
    Index add(Index parent, std::string_view name, bool folder, std::uint64_t size,
              std::size_t number, std::uint32_t hash, std::string& why)
    {
        constexpr std::uint64_t most = std::numeric_limits<Index>::max();
        if (nodes.size() >= most || names.size() + name.size() > most ||
            name.size() > std::numeric_limits<std::uint16_t>::max()) {
            why = "the tree would pass " + std::to_string(most) +
                  " entries or bytes of names, far more than any real tree holds";
            return 0;
        }
        const auto node = static_cast<Index>(nodes.size());
        nodes.push_back({size, static_cast<Index>(names.size()), parent,
                         static_cast<std::uint16_t>(name.size()), folder});
        names += name;
        numbers.push_back(number);
        if (nodes.size() * 4 > slots.size() * 3) {
            std::vector<Slot> old = std::move(slots);
            slots.assign(old.size() * 2, Slot{});
            for (const Slot& entry : old)
                if (entry.node != 0)
                    index(entry);
        }
        index({node, hash});
        return node;
    }
};

EntryTree::EntryTree(Describe describe, std::string_view firstPhrase, Describe placeOfFirst,
                     LetterCase letters)
    : m_describe(std::move(describe)), m_firstPhrase(firstPhrase),
      m_placeOfFirst(std::move(placeOfFirst)), m_building(std::make_unique<Building>(letters))
{
}

void EntryTree::reserve(std::size_t entries, std::size_t nameBytes)
{
    Building& tree = *m_building;
    tree.nodes.reserve(tree.nodes.size() + entries);
    tree.numbers.reserve(tree.numbers.size() + entries);
    tree.names.reserve(tree.names.size() + nameBytes);
    std::size_t slots = tree.slots.size();
    while (tree.nodes.capacity() * 4 > slots * 3)
        slots *= 2;
    if (slots != tree.slots.size()) {
        std::vector<Building::Slot> old = std::move(tree.slots);
        tree.slots.assign(slots, Building::Slot{});
        for (const Building::Slot& entry : old)
            if (entry.node != 0)
                tree.index(entry);
    }
}

std::string EntryTree::pathOf(std::uint32_t node) const
{
    const Building& tree = *m_building;
    std::vector<std::string_view> names;
    for (; node != 0; node = tree.nodes[node].parent)
        names.push_back(tree.name(node));
    std::string path;
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        if (!path.empty())
            path += '/';
        path += *name;
    }
    return path;
}

std::vector<EntryTree::Replaced> EntryTree::mergeFiles(const FolderTree& other, std::size_t number,
                                                       std::string_view under)
{
    Building& tree = *m_building;
    std::vector<Replaced> replaced;
    std::string why; // when the tree can count no more
    const auto named = [&](Building::Index parent, std::string_view name) {
        std::string path = pathOf(parent);
        return quotedPath(path.empty() ? std::string(name) : path + "/" + std::string(name));
    };
    struct Pending {
        FolderTree::Folder from;
        Building::Index into;
        bool made; // new here, so nothing below it is there yet (but names of other case)
        std::string otherPath; // of from, as the other tree spells it, "/" after each name
    };
    // The folder under, found or made.
    Building::Index top = 0;
    bool topMade = false;
    for (std::size_t start = 0; start < under.size();) {
        const std::size_t separator = std::min(under.find('/', start), under.size());
        const std::string_view name = under.substr(start, separator - start);
        start = separator + 1;
        const std::uint32_t hash = tree.hashOf(top, name);
        Building::Index found = topMade ? 0 : tree.find(top, name, hash);
        if (found != 0 && !tree.nodes[found].folder)
            fail(number, named(top, name) + " is a file (" + where(tree.numbers[found]) +
                             ") and a folder here");
        if (found == 0) {
            if ((found = tree.add(top, name, true, 0, number, hash, why)) == 0)
                fail(number, why);
            topMade = true;
        }
        top = found;
    }
    std::vector<Pending> pending{
        {other.root(), top, topMade, under.empty() ? std::string() : std::string(under) + "/"}};
    while (!pending.empty()) {
        const Pending next = std::move(pending.back());
        pending.pop_back();
        // In a folder new here nothing is there yet but what this folder brings: with letter
        // case ignored, a name of another case, which the other tree's order puts right after
        // the name it equals (its few folders are looked up all the same, for a file of their
        // name).
        const bool ignored = tree.letters == LetterCase::Ignored;
        std::string_view previous;
        // Each file's hash is worked out a few files ahead and its slot fetched meanwhile: the
        // index is far larger than the caches, and a slot waited for at each file is most of a
        // merge's time.
        constexpr std::size_t kAhead = 8;
        std::array<std::uint32_t, kAhead> ahead{};
        const std::size_t files = next.from.fileCount();
        const auto hashAhead = [&](std::size_t j) {
            ahead[j % kAhead] = tree.hashOf(next.into, next.from.file(j).name);
            tree.prefetch(ahead[j % kAhead]);
        };
        for (std::size_t j = 0; j < std::min(kAhead, files); ++j)
            hashAhead(j);
        for (std::size_t i = 0; i < files; ++i) {
            const FolderTree::File file = next.from.file(i);
            const bool lookUp =
                !next.made || (ignored && i > 0 && sameIgnoringCase(previous, file.name));
            previous = file.name;
            const std::uint32_t hash = ahead[i % kAhead];
            if (i + kAhead < files)
                hashAhead(i + kAhead);
            Building::Index found = lookUp ? tree.find(next.into, file.name, hash) : 0;
            if (found != 0 && tree.nodes[found].folder)
                fail(number, named(next.into, file.name) + " is a folder (" +
                                 where(tree.numbers[found]) + ") and a file here");
            if (found != 0)
                replaced.push_back({pathOf(found), next.otherPath + std::string(file.name)});
            placeFile(next.into, file.name, file.size, number, hash, found);
        }
        for (std::size_t i = 0; i < next.from.folderCount(); ++i) {
            const FolderTree::Folder folder = next.from.folder(i);
            const std::uint32_t hash = tree.hashOf(next.into, folder.name());
            Building::Index found =
                !next.made || ignored ? tree.find(next.into, folder.name(), hash) : 0;
            if (found != 0 && !tree.nodes[found].folder)
                fail(number, named(next.into, folder.name()) + " is a file (" +
                                 where(tree.numbers[found]) + ") and a folder here");
            const bool made = found == 0;
            if (made &&
                (found = tree.add(next.into, folder.name(), true, 0, number, hash, why)) == 0)
                fail(number, why);
            pending.push_back(
                {folder, found, made, next.otherPath + std::string(folder.name()) + "/"});
        }
    }
    return replaced;
}

void EntryTree::placeFile(std::uint32_t parent, std::string_view name, std::uint64_t size,
                          std::size_t number, std::uint32_t hash, std::uint32_t found)
{
    Building& tree = *m_building;
    if (found != 0) {
        m_total -= tree.nodes[found].size; // the size replaced no longer counts
        tree.nodes[found].size = size;
        tree.numbers[found] = number;
    } else if (std::string why; tree.add(parent, name, false, size, number, hash, why) == 0) {
        fail(number, why);
    }
    if (const std::string overflow = addToTotal(m_total, size); !overflow.empty())
        fail(number, overflow);
}

EntryTree::~EntryTree() = default;

void EntryTree::fail(std::size_t number, const std::string& message) const
{
    throw TreeError(m_describe(number) + ": " + message);
}

void EntryTree::add(std::string_view path, std::uint64_t size, bool folder, std::size_t number)
{
    insert(path, size, folder, number, Again::Refuse);
}

EntryTree::Added EntryTree::addOrReplace(std::string_view path, std::uint64_t size,
                                         std::size_t number)
{
    return insert(path, size, false, number, Again::Replace);
}

EntryTree::Added EntryTree::insert(std::string_view path, std::uint64_t size, bool folder,
                                   std::size_t number, Again again)
{
    Building& tree = *m_building;
    Building::Index current = 0;
    std::size_t start = 0;
    std::string why;   // when the tree can count no more
    bool made = false; // a folder on the way was new, so nothing below it is there yet
    while (true) {
        const std::size_t separator = findSeparator(path, start);
        const bool last = separator == std::string_view::npos;
        const std::string_view name =
            path.substr(start, last ? std::string_view::npos : separator - start);
        const std::uint32_t hash = tree.hashOf(current, name);
        Building::Index found = made ? 0 : tree.find(current, name, hash);
        if (last && !folder) {
            if (found != 0 && tree.nodes[found].folder)
                fail(number, quotedPath(path) + " is a folder (" + where(tree.numbers[found]) +
                                 ") and a file here");
            if (found != 0 && again == Again::Refuse)
                fail(number, quotedPath(path) + " is listed again (first " +
                                 firstListed(tree.numbers[found]) + ")");
            const Added added = found != 0 ? Added::Replaced : Added::New;
            placeFile(current, name, size, number, hash, found);
            return added;
        }
        if (found != 0 && !tree.nodes[found].folder)
            fail(number, quotedPath(path.substr(0, separator)) + " is a file (" +
                             where(tree.numbers[found]) + ") and a folder here");
        if (found == 0) {
            found = tree.add(current, name, true, 0, number, hash, why);
            if (found == 0)
                fail(number, why);
            made = true;
        }
        current = found;
        if (last) {
            const auto [listed, first] = tree.listed.try_emplace(found, number);
            if (!first)
                fail(number, quotedPath(path) + " is listed again (first " +
                                 firstListed(listed->second) + ")");
            return Added::New;
        }
        start = separator + 1;
    }
}

FolderTree EntryTree::finish()
{
    Building& tree = *m_building;
    // Only the nodes and names go into the tree; the index is not needed once it is built.
    std::vector<FolderTree::Node> nodes = std::move(tree.nodes);
    std::string names = std::move(tree.names);
    m_building = std::make_unique<Building>(m_building->letters);
    m_total = 0;
    return FolderTree(std::move(nodes), std::move(names));
}

std::string EntryTree::firstListed(std::size_t number) const
{
    if (m_placeOfFirst)
        return m_placeOfFirst(number);
    return std::string(m_firstPhrase) + " " + std::to_string(number);
}

std::string EntryTree::where(std::size_t number) const
{
    if (m_placeOfFirst)
        return m_placeOfFirst(number);
    // "line 3" or "entry 3": the phrase without its preposition.
    const std::string_view unit = m_firstPhrase.substr(m_firstPhrase.find(' ') + 1);
    return std::string(unit) + " " + std::to_string(number);
}

} // namespace tvt
