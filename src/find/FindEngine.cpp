#include "find/FindEngine.h"

#include "core/ApplicationInfo.h"
#include "find/CaseFold.h"
#include "platform/MessageBoxService.h"
#include "platform/StackAlignment.h"
#include "platform/TextView.h"

#include <algorithm>
#include <bit>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// The scan's vector code for processors with AVX2, chosen as the program runs where the stack
// is aligned for 32-byte vectors.
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define TVT_SCAN_AVX2 1
#include <immintrin.h>
#endif

namespace tvt {

namespace {

constexpr std::size_t npos = std::u16string_view::npos;

// Positions within the text; the documents stay far below 2^31 characters.
std::int32_t position(std::int64_t value)
{
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value > kMax ? kMax : value);
}

std::int32_t positionOf(std::size_t index)
{
    return index == npos ? 0 : position(static_cast<std::int64_t>(index) + 1);
}

// The two ways of reading the text's characters, chosen once a scan.
struct AsWritten {
    static constexpr bool kFolds = false;
    char16_t operator()(char16_t c) const { return c; }
};
struct Folded {
    static constexpr bool kFolds = true;
    char16_t operator()(char16_t c) const { return foldCaseInLine(c); }
};

constexpr std::size_t kScanBlock = 32;

// What a block of candidates is checked for: at each start, a character that may be the search
// text's first one and, n - 1 further on, one that may be its last. "May be" is c | bit equal to
// the character, bit 32 for a letter a to z when the text is folded (so that the capital passes
// too). A character past 7-bit ASCII, which folding may map onto anything, lets the whole block
// through when the text is folded (highBits 0xFF80; 0 when it is not).
struct BlockFilter {
    char16_t first = 0;
    char16_t firstBit = 0;
    char16_t last = 0;
    char16_t lastBit = 0;
    std::size_t lastOffset = 0;
    char16_t highBits = 0;
};

// The starts of candidates that may be there: bit k for start + k. A block past which the range
// ends holds fewer than kScanBlock starts, all of them set.
struct Block {
    std::size_t start = 0;
    std::uint32_t starts = 0;
};

constexpr std::uint32_t lowBits(std::size_t count)
{
    return count >= 32 ? ~std::uint32_t{0} : (std::uint32_t{1} << count) - 1;
}

#if defined(__SSE2__)
// The starts of the block from `at` that pass, one bit each, in 16-byte vectors (which every
// 64-bit x86 processor has); all of them where the block holds a character past 7-bit ASCII that
// folding may map onto the search text.
struct Sse2Filter {
    __m128i first;
    __m128i firstBit;
    __m128i last;
    __m128i lastBit;
    __m128i highBits;
    std::size_t lastOffset;
};

Sse2Filter plainFilter(const BlockFilter& f)
{
    const auto lanes = [](char16_t c) { return _mm_set1_epi16(static_cast<short>(c)); };
    return {lanes(f.first),   lanes(f.firstBit), lanes(f.last),
            lanes(f.lastBit), lanes(f.highBits), f.lastOffset};
}

inline std::uint32_t blockStarts(const Sse2Filter& v, const char16_t* at)
{
    const auto load = [](const char16_t* p) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    };
    __m128i any = _mm_setzero_si128();
    const auto may = [&](std::size_t k) {
        const __m128i a = load(at + k);
        const __m128i b = load(at + v.lastOffset + k);
        any = _mm_or_si128(any, _mm_or_si128(a, b));
        return _mm_and_si128(_mm_cmpeq_epi16(_mm_or_si128(a, v.firstBit), v.first),
                             _mm_cmpeq_epi16(_mm_or_si128(b, v.lastBit), v.last));
    };
    const __m128i low = _mm_packs_epi16(may(0), may(8));
    const __m128i high = _mm_packs_epi16(may(16), may(24));
    const __m128i past = _mm_and_si128(any, v.highBits);
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(past, _mm_setzero_si128())) != 0xFFFF)
        return lowBits(kScanBlock);
    return static_cast<std::uint32_t>(_mm_movemask_epi8(low)) |
           static_cast<std::uint32_t>(_mm_movemask_epi8(high)) << 16;
}
#else
// Elsewhere, whether any start passes: a fixed-size loop without branches, which the compiler
// turns into vector code; every start of a block that may hold one is compared.
struct PlainFilter {
    BlockFilter f;
};

PlainFilter plainFilter(const BlockFilter& f) { return {f}; }

inline std::uint32_t blockStarts(const PlainFilter& filter, const char16_t* at)
{
    const BlockFilter& f = filter.f;
    const char16_t* lastAt = at + f.lastOffset;
    char16_t hits = 0;
    char16_t any = 0;
    for (std::size_t k = 0; k < kScanBlock; ++k) {
        const char16_t a = at[k];
        const char16_t b = lastAt[k];
        const char16_t firstMay =
            static_cast<char16_t>(a | f.firstBit) == f.first ? char16_t{0xFFFF} : char16_t{0};
        const char16_t lastMay =
            static_cast<char16_t>(b | f.lastBit) == f.last ? char16_t{0xFFFF} : char16_t{0};
        hits = static_cast<char16_t>(hits | (firstMay & lastMay));
        any = static_cast<char16_t>(any | a | b);
    }
    return (hits | (any & f.highBits)) != 0 ? lowBits(kScanBlock) : 0;
}
#endif

// The first block from i on, in steps of a block, that may hold a candidate, or the rest of
// the range once a whole block no longer fits before end.
Block skipForwardPlain(const BlockFilter& f, const char16_t* data, std::size_t i, std::size_t end)
{
    const auto v = plainFilter(f);
    for (; i + kScanBlock <= end; i += kScanBlock)
        if (const std::uint32_t starts = blockStarts(v, data + i))
            return {i, starts};
    return {i, lowBits(end - i)};
}

// The mirror: the first block that ends at i or below, or the rest down to from.
Block skipBackwardPlain(const BlockFilter& f, const char16_t* data, std::size_t i, std::size_t from)
{
    const auto v = plainFilter(f);
    for (; i - from >= kScanBlock; i -= kScanBlock)
        if (const std::uint32_t starts = blockStarts(v, data + i - kScanBlock))
            return {i - kScanBlock, starts};
    return {from, lowBits(i - from)};
}

#if defined(TVT_SCAN_AVX2)
// The same with 32-byte vectors, for processors that have them: a document too large for the
// caches is then scanned at about the pace of memory, and only the starts that pass are
// compared. A block is two vectors of starts.
struct Avx2Filter {
    __m256i first;
    __m256i firstBit;
    __m256i last;
    __m256i lastBit;
    __m256i highBits;
    std::size_t lastOffset;
};

[[gnu::target("avx2")]] inline __m256i avx2Lanes(char16_t c)
{
    return _mm256_set1_epi16(static_cast<short>(c));
}

[[gnu::target("avx2")]] inline Avx2Filter avx2Filter(const BlockFilter& f)
{
    return {avx2Lanes(f.first),   avx2Lanes(f.firstBit), avx2Lanes(f.last),
            avx2Lanes(f.lastBit), avx2Lanes(f.highBits), f.lastOffset};
}

[[gnu::target("avx2")]] inline __m256i avx2Load(const char16_t* at)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

// The starts of one vector whose first and last characters may be the search text's.
[[gnu::target("avx2")]] inline __m256i avx2May(const Avx2Filter& v, __m256i a, __m256i b)
{
    return _mm256_and_si256(_mm256_cmpeq_epi16(_mm256_or_si256(a, v.firstBit), v.first),
                            _mm256_cmpeq_epi16(_mm256_or_si256(b, v.lastBit), v.last));
}

// The starts of the block from `at` that pass, one bit each; all of them where the block holds
// a character past 7-bit ASCII that folding may map onto the search text.
[[gnu::target("avx2")]] inline std::uint32_t avx2Starts(const Avx2Filter& v, const char16_t* at)
{
    const __m256i a0 = avx2Load(at);
    const __m256i a1 = avx2Load(at + 16);
    const __m256i b0 = avx2Load(at + v.lastOffset);
    const __m256i b1 = avx2Load(at + v.lastOffset + 16);
    const __m256i high = _mm256_and_si256(
        _mm256_or_si256(_mm256_or_si256(a0, a1), _mm256_or_si256(b0, b1)), v.highBits);
    if (!_mm256_testz_si256(high, high))
        return lowBits(kScanBlock);
    // Each start's 16-bit lane packed to a byte, the lanes put back in order, a bit a byte.
    const __m256i packed =
        _mm256_permute4x64_epi64(_mm256_packs_epi16(avx2May(v, a0, b0), avx2May(v, a1, b1)), 0xD8);
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(packed));
}

[[gnu::target("avx2")]] Block skipForwardAvx2(const BlockFilter& f, const char16_t* data,
                                              std::size_t i, std::size_t end)
{
    const Avx2Filter v = avx2Filter(f);
    for (; i + kScanBlock <= end; i += kScanBlock)
        if (const std::uint32_t starts = avx2Starts(v, data + i))
            return {i, starts};
    return {i, lowBits(end - i)};
}

[[gnu::target("avx2")]] Block skipBackwardAvx2(const BlockFilter& f, const char16_t* data,
                                               std::size_t i, std::size_t from)
{
    const Avx2Filter v = avx2Filter(f);
    for (; i - from >= kScanBlock; i -= kScanBlock)
        if (const std::uint32_t starts = avx2Starts(v, data + i - kScanBlock))
            return {i - kScanBlock, starts};
    return {from, lowBits(i - from)};
}

// Looked up once, as the program loads. Where the stack is not aligned for the vectors (Windows),
// the plain scan only.
const bool kHasAvx2 =
    stackAlignsWideVectors() && (__builtin_cpu_init(), __builtin_cpu_supports("avx2") != 0);

bool hasAvx2() { return kHasAvx2; }

Block skipForward(const BlockFilter& f, const char16_t* data, std::size_t i, std::size_t end)
{
    return hasAvx2() ? skipForwardAvx2(f, data, i, end) : skipForwardPlain(f, data, i, end);
}

Block skipBackward(const BlockFilter& f, const char16_t* data, std::size_t i, std::size_t from)
{
    return hasAvx2() ? skipBackwardAvx2(f, data, i, from) : skipBackwardPlain(f, data, i, from);
}
#else
Block skipForward(const BlockFilter& f, const char16_t* data, std::size_t i, std::size_t end)
{
    return skipForwardPlain(f, data, i, end);
}

Block skipBackward(const BlockFilter& f, const char16_t* data, std::size_t i, std::size_t from)
{
    return skipBackwardPlain(f, data, i, from);
}
#endif

// One search of a text: its characters read in the way Form gives, the whole-word rule and the
// comparison of a candidate.
template <typename Form> class Scan {
public:
    Scan(std::u16string_view text, std::u16string_view searchText, std::int16_t wholeWord)
        : m_data(text.data()), m_size(text.size()), m_wanted(searchText),
          m_wholeWord(wholeWord == 1)
    {
        const std::size_t n = searchText.size();
        // The candidates begin at 0 to size - n; the empty search text occurs at each character.
        m_candidates = n > m_size ? 0 : n == 0 ? m_size : m_size - n + 1;
        if (n > 0) {
            const auto bitFor = [](char16_t c) {
                return static_cast<char16_t>(Form::kFolds && c >= u'a' && c <= u'z' ? 32 : 0);
            };
            m_filter.first = searchText[0];
            m_filter.firstBit = bitFor(m_filter.first);
            m_filter.last = searchText[n - 1];
            m_filter.lastBit = bitFor(m_filter.last);
            m_filter.lastOffset = n - 1;
            m_filter.highBits = Form::kFolds ? 0xFF80 : 0;
        }
    }

    std::size_t forward(std::size_t from, std::size_t to) const
    {
        const std::size_t end = std::min(m_candidates, to);
        std::size_t i = from;
        if (m_wanted.empty()) {
            for (; i < end; ++i)
                if (accepts(i))
                    return i;
            return npos;
        }
        while (i < end) {
            const Block block = skipForward(m_filter, m_data, i, end);
            for (std::uint32_t starts = block.starts; starts != 0; starts &= starts - 1) {
                const std::size_t at = block.start + std::countr_zero(starts);
                if (startsAt(at) && accepts(at))
                    return at;
            }
            i = block.start + kScanBlock;
        }
        return npos;
    }

    // The mirror of forward: blocks are skipped downwards, from the end of the range.
    std::size_t backward(std::size_t from, std::size_t to) const
    {
        std::size_t i = std::min(m_candidates, to); // the candidates left are from to i - 1
        if (m_wanted.empty()) {
            for (; i > from; --i)
                if (accepts(i - 1))
                    return i - 1;
            return npos;
        }
        while (i > from) {
            const Block block = skipBackward(m_filter, m_data, i, from);
            for (std::uint32_t starts = block.starts; starts != 0;) {
                const int k = 31 - std::countl_zero(starts);
                starts &= ~(std::uint32_t{1} << k);
                const std::size_t at = block.start + static_cast<std::size_t>(k);
                if (startsAt(at) && accepts(at))
                    return at;
            }
            i = block.start;
        }
        return npos;
    }

private:
    // Whether the search text is written at i; i is a candidate, so the whole of it fits.
    bool startsAt(std::size_t i) const
    {
        const Form form;
        if (form(m_data[i]) != m_filter.first)
            return false;
        if constexpr (!Form::kFolds) {
            return std::u16string_view(m_data + i + 1, m_wanted.size() - 1) == m_wanted.substr(1);
        } else {
            for (std::size_t j = 1; j < m_wanted.size(); ++j)
                if (form(m_data[i + j]) != m_wanted[j])
                    return false;
            return true;
        }
    }

    bool isWordAt(std::size_t at) const { return isWordCharacter(Form()(m_data[at])); }

    // The whole-word rule for the occurrence at i: a neighbour missing at either end of the
    // text counts as a boundary.
    bool accepts(std::size_t i) const
    {
        if (!m_wholeWord)
            return true;
        const std::size_t after = i + m_wanted.size();
        return (i == 0 || !isWordAt(i - 1)) && (after >= m_size || !isWordAt(after));
    }

    const char16_t* m_data;
    std::size_t m_size;
    std::u16string_view m_wanted;
    bool m_wholeWord;
    std::size_t m_candidates = 0;
    BlockFilter m_filter;
};

FindText heldCopy(const FindFields& fields) { return {fields.OwnerText, TextCase::AsWritten}; }

// A hit becomes the last position and the selection: SelStart first, as writing it drops the
// selection, then SelLength.
void selectHit(FindFields& fields, TextView& view, std::int32_t hit)
{
    fields.LastPos = hit;
    view.setSelStart(hit - 1);
    view.setSelLength(position(static_cast<std::int64_t>(fields.SearchText.size())));
}

// Where FindFrom(start) begins its scan (an index from 0).
std::size_t firstIndexFrom(std::int64_t start, std::size_t size)
{
    return start >= 1 && start <= static_cast<std::int64_t>(size)
               ? static_cast<std::size_t>(start - 1)
               : 0;
}

} // namespace

std::size_t firstOccurrence(FindText text, std::u16string_view searchText, std::int16_t wholeWord,
                            std::size_t from, std::size_t to)
{
    if (text.textCase == TextCase::Folded)
        return Scan<Folded>(text.chars, searchText, wholeWord).forward(from, to);
    return Scan<AsWritten>(text.chars, searchText, wholeWord).forward(from, to);
}

std::size_t lastOccurrence(FindText text, std::u16string_view searchText, std::int16_t wholeWord,
                           std::size_t from, std::size_t to)
{
    if (text.textCase == TextCase::Folded)
        return Scan<Folded>(text.chars, searchText, wholeWord).backward(from, to);
    return Scan<AsWritten>(text.chars, searchText, wholeWord).backward(from, to);
}

std::int32_t FindFrom(const FindFields& fields, FindText text, std::int32_t start)
{
    // Past the end of the text there is nothing to find, not even the empty text.
    if (text.chars.empty())
        return 0;
    const std::size_t from = firstIndexFrom(start, text.chars.size());
    return positionOf(firstOccurrence(text, fields.SearchText, fields.WholeWord, from));
}

std::int32_t FindFrom(const FindFields& fields, std::int32_t start)
{
    return FindFrom(fields, heldCopy(fields), start);
}

std::int32_t FindBackFrom(const FindFields& fields, FindText text, std::int32_t before)
{
    if (before <= 1)
        return 0;
    // The positions (from 1) before `before` are the indices (from 0) below before - 1.
    const auto end = static_cast<std::size_t>(before - 1);
    return positionOf(lastOccurrence(text, fields.SearchText, fields.WholeWord, 0, end));
}

std::int32_t FindBackFrom(const FindFields& fields, std::int32_t before)
{
    return FindBackFrom(fields, heldCopy(fields), before);
}

bool IsWholeWord(FindText text, std::int32_t before, std::int32_t after)
{
    const auto m = static_cast<std::int64_t>(text.chars.size());
    const auto wordAt = [&](std::int64_t at) {
        if (at < 1 || at > m)
            return false;
        const char16_t c = text.chars[static_cast<std::size_t>(at - 1)];
        return isWordCharacter(text.textCase == TextCase::Folded ? foldCaseInLine(c) : c);
    };
    return !wordAt(before) && !wordAt(after);
}

void FindNext(FindFields& fields, FindText text, TextView& view, MessageBoxService& messages)
{
    const std::int32_t next =
        fields.LastPos < std::numeric_limits<std::int32_t>::max() ? fields.LastPos + 1 : 1;
    std::int32_t hit = FindFrom(fields, text, next);
    if (hit == 0) {
        // Round to the beginning once. The pass above went through every candidate from where
        // it began to the end, so this one ends where that one began: FindFrom(1) without
        // going through the rest again.
        const std::size_t began = firstIndexFrom(next, text.chars.size());
        hit = positionOf(firstOccurrence(text, fields.SearchText, fields.WholeWord, 0, began));
    }
    if (hit == 0) {
        messages.show(kNoResultsMessage, kApplicationTitle);
        return;
    }
    selectHit(fields, view, hit);
}

void FindNext(FindFields& fields, TextView& view, MessageBoxService& messages)
{
    FindNext(fields, heldCopy(fields), view, messages);
}

void FindBack(FindFields& fields, FindText text, TextView& view, MessageBoxService& messages)
{
    std::int32_t hit = FindBackFrom(fields, text, fields.LastPos);
    if (hit == 0) {
        // Round to the end: the last occurrence anywhere, which lies where the pass above did
        // not look, from before - 1 on.
        const std::size_t looked = fields.LastPos > 1 ? std::size_t(fields.LastPos - 1) : 0;
        hit = positionOf(lastOccurrence(text, fields.SearchText, fields.WholeWord, looked));
    }
    if (hit == 0) {
        messages.show(kNoResultsMessage, kApplicationTitle);
        return;
    }
    selectHit(fields, view, hit);
}

void FindBack(FindFields& fields, TextView& view, MessageBoxService& messages)
{
    FindBack(fields, heldCopy(fields), view, messages);
}

} // namespace tvt
