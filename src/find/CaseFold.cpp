#include "find/CaseFold.h"

#include <cwctype>

namespace tvt {

namespace {

constexpr bool isSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

constexpr std::size_t kFoldBlock = 256;

// Folds A to Z of whole blocks and copies the rest; gives the OR of all their characters. The
// fixed block size lets the compiler turn the inner loop into vector code.
#if defined(__GNUC__)
[[gnu::always_inline]]
#endif
inline char16_t
foldAsciiBlocksBody(char16_t* __restrict to, const char16_t* __restrict from, std::size_t blocks)
{
    char16_t any = 0;
    for (std::size_t b = 0; b < blocks; ++b, to += kFoldBlock, from += kFoldBlock) {
        char16_t blockAny = 0;
        for (std::size_t k = 0; k < kFoldBlock; ++k) {
            const char16_t c = from[k];
            blockAny = static_cast<char16_t>(blockAny | c);
            to[k] = foldAscii(c);
        }
        any = static_cast<char16_t>(any | blockAny);
    }
    return any;
}

char16_t foldAsciiBlocks(char16_t* to, const char16_t* from, std::size_t blocks)
{
    return foldAsciiBlocksBody(to, from, blocks);
}

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define TVT_FOLD_AVX2 1
// The same with 32-byte vectors, for processors that have them: the plain copy it is measured
// against uses the widest vectors there are. In the find benchmark's SyncFromOwner the fold takes
// 0.9 to 1.4 times the copy this way, 1.3 to 2.2 times with the portable loop alone.
[[gnu::target("avx2")]] char16_t foldAsciiBlocksAvx2(char16_t* to, const char16_t* from,
                                                     std::size_t blocks)
{
    return foldAsciiBlocksBody(to, from, blocks);
}
#endif

} // namespace

char16_t foldCase(char16_t c)
{
    if (c < 0x80)
        return foldAscii(c);
    if (isSurrogate(c))
        return c;
    const auto lower = static_cast<char32_t>(std::towlower(static_cast<std::wint_t>(c)));
    // A mapping that would leave the 16-bit range, or land on half a pair, is not one for one.
    if (lower > 0xFFFF || isSurrogate(lower))
        return c;
    return static_cast<char16_t>(lower);
}

void foldInto(std::u16string& out, std::u16string_view text)
{
    const std::size_t size = text.size();
    if (out.size() != size) {
        out.clear();
        out.resize(size);
    }
    const char16_t* from = text.data();
    char16_t* to = out.data();

    // The documents are ASCII almost throughout. One pass folds A to Z and copies the rest, in
    // blocks of a fixed size that the compiler turns into vector code; only a text that holds
    // other characters takes a second pass over those.
    const std::size_t blocks = size / kFoldBlock;
#if defined(TVT_FOLD_AVX2)
    char16_t any = __builtin_cpu_supports("avx2") ? foldAsciiBlocksAvx2(to, from, blocks)
                                                  : foldAsciiBlocks(to, from, blocks);
#else
    char16_t any = foldAsciiBlocks(to, from, blocks);
#endif
    std::size_t i = blocks * kFoldBlock;
    for (; i < size; ++i) {
        any = static_cast<char16_t>(any | from[i]);
        to[i] = foldAscii(from[i]);
    }
    if (any >= 0x80) {
        for (i = 0; i < size; ++i)
            if (from[i] >= 0x80)
                to[i] = foldCase(from[i]);
    }
}

std::u16string folded(std::u16string_view text)
{
    std::u16string out;
    foldInto(out, text);
    return out;
}

} // namespace tvt
