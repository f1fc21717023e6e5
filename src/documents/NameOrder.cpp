#include "documents/NameOrder.h"

#include <array>

namespace tvt {

namespace {

// Rank of each byte: space, ".", other punctuation in code order, digits, letters (case folded),
// then anything above 127 in code order.
constexpr std::array<int, 256> makeRanks()
{
    std::array<int, 256> ranks{};
    int next = 0;
    ranks[' '] = next++;
    ranks['.'] = next++;
    for (int c = 0; c < 128; ++c) {
        const bool digit = c >= '0' && c <= '9';
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (c != ' ' && c != '.' && !digit && !letter)
            ranks[static_cast<std::size_t>(c)] = next++;
    }
    for (int c = '0'; c <= '9'; ++c)
        ranks[static_cast<std::size_t>(c)] = next++;
    for (int c = 'a'; c <= 'z'; ++c) {
        ranks[static_cast<std::size_t>(c)] = next;
        ranks[static_cast<std::size_t>(c - 'a' + 'A')] = next++;
    }
    for (int c = 128; c < 256; ++c)
        ranks[static_cast<std::size_t>(c)] = next++;
    return ranks;
}

constexpr std::array<int, 256> kRanks = makeRanks();

int rank(char c) { return kRanks[static_cast<unsigned char>(c)]; }

} // namespace

int compareNames(std::string_view a, std::string_view b)
{
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < common; ++i) {
        const int difference = rank(a[i]) - rank(b[i]);
        if (difference != 0)
            return difference < 0 ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    const int bytes = a.compare(b);
    return bytes < 0 ? -1 : (bytes > 0 ? 1 : 0);
}

} // namespace tvt
