#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tvt {

// Whether two names that differ only in letter case are one name. The game finds its files
// whatever their letter case, as Windows does: A to Z match a to z. Other letters (ö, ł,
// Cyrillic) are compared as they are, as the game's own path handling compares them.
enum class LetterCase { Exact, Ignored };

inline char smallLetter(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

inline bool hasCapital(std::string_view text)
{
    for (const char c : text)
        if (c >= 'A' && c <= 'Z')
            return true;
    return false;
}

// Eight bytes at once, each of A to Z made small (the others as they are).
inline std::uint64_t smallLetters(std::uint64_t word)
{
    constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
    constexpr std::uint64_t kEach = 0x0101010101010101ULL;
    const std::uint64_t seven = word & ~kHigh;                    // every byte below 128
    const std::uint64_t fromA = seven + kEach * (0x80 - 'A');     // high bit: byte >= 'A'
    const std::uint64_t pastZ = seven + kEach * (0x80 - 'Z' - 1); // high bit: byte > 'Z'
    const std::uint64_t capital = (fromA ^ pastZ) & ~word & kHigh;
    return word | (capital >> 2); // 0x80 >> 2 is the 0x20 between a capital and its small letter
}

inline bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (smallLetter(a[i]) != smallLetter(b[i]))
            return false;
    return true;
}

// By bytes with A to Z made small.
inline bool lessIgnoringCase(std::string_view a, std::string_view b)
{
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(smallLetter(a[i]));
        const auto y = static_cast<unsigned char>(smallLetter(b[i]));
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

inline std::string withSmallLetters(std::string_view text)
{
    std::string small(text);
    for (char& c : small)
        c = smallLetter(c);
    return small;
}

} // namespace tvt
