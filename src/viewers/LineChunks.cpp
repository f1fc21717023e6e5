/*
 * Measures a line in one forward pass that can stop and resume, recording the column and the x at
 * which each chunk begins. The constructor runs the pass to the end at once; otherwise repeated
 * measureMore calls carry on from the stored column, width and chunk end. Lookups by column or by
 * x are then binary searches over the two parallel lists of starts.
 */
#include "viewers/LineChunks.h"

#include <algorithm>
#include <cmath>

namespace tvt {

namespace {

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool isBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// Where the chunk that begins at from ends.
std::int32_t chunkEnd(std::u16string_view line, std::int32_t from, std::int32_t chunkLength)
{
    const auto size = static_cast<std::int32_t>(line.size());
    if (size - from <= chunkLength)
        return size;
    const std::int32_t nominal = from + chunkLength;
    // The search for a blank covers the last sixteenth of the chunk: with a length of 1600, ends
    // 1600 down to 1501 are tried, the latest blank winning.
    const std::int32_t lookBack = std::max(1, chunkLength / 16);
    for (std::int32_t end = nominal; end > nominal - lookBack; --end)
        if (isBlank(line[std::size_t(end - 1)]))
            return end;
    // Taking the low half as well makes this chunk one character longer than asked.
    if (isHighSurrogate(line[std::size_t(nominal - 1)]) &&
        isLowSurrogate(line[std::size_t(nominal)]))
        return nominal + 1;
    return nominal;
}

} // namespace

LineChunks::LineChunks(std::u16string_view line, const CharacterAdvances& advances,
                       std::int32_t chunkLength)
{
    measureMore(line, advances, chunkLength, static_cast<std::int32_t>(line.size()));
}

bool LineChunks::measureMore(std::u16string_view line, const CharacterAdvances& advances,
                             std::int32_t chunkLength, std::int32_t characters)
{
    // A length of 0 would give chunks that end where they begin, and chunkEnd would read the
    // character before the line.
    chunkLength = std::max(chunkLength, 2);
    if (!m_begun) {
        m_begun = true;
        m_length = static_cast<std::int32_t>(line.size());
        m_nextChunk = chunkEnd(line, 0, chunkLength);
    }
    const double tab = advances.tabStop;
    double x = m_width;
    std::int32_t at = m_measured;
    // A pair of surrogates is never split: the measure may end one character past the limit.
    const std::int32_t limit = m_length - at <= characters ? m_length : at + characters;
    while (at < limit) {
        // A chunk is opened only when a character follows, so a line ending exactly at a chunk's
        // end gets no empty last chunk.
        if (at >= m_nextChunk) {
            m_starts.push_back(at);
            m_lefts.push_back(x);
            m_nextChunk = chunkEnd(line, at, chunkLength);
        }
        // A run of characters from the table, four at a time: four sums that need not wait on
        // each other (Qt measures advances in whole 64ths of a pixel: the sums are exact in any
        // order, however the line is cut into runs).
        const std::int32_t stop = std::min(m_nextChunk, limit);
        const auto fromTable = [&](std::int32_t i) {
            const char16_t c = line[std::size_t(i)];
            return c < advances.latin1.size() && (c != u'\t' || tab <= 0);
        };
        double sums[4] = {0, 0, 0, 0};
        while (at + 4 <= stop && fromTable(at) && fromTable(at + 1) && fromTable(at + 2) &&
               fromTable(at + 3)) {
            for (std::int32_t i = 0; i < 4; ++i)
                sums[i] += advances.latin1[line[std::size_t(at + i)]];
            at += 4;
        }
        x += (sums[0] + sums[1]) + (sums[2] + sums[3]);
        if (at >= stop)
            continue;
        const char16_t c = line[std::size_t(at)];
        if (c == u'\t' && tab > 0) {
            // A tab standing exactly on a stop moves to the next one: with stops every 48, both x
            // = 48 and x = 50 go to 96.
            x = (std::floor(x / tab) + 1) * tab;
            ++at;
        } else if (c < advances.latin1.size()) {
            x += advances.latin1[c];
            ++at;
        } else if (isHighSurrogate(c) && at + 1 < m_length &&
                   isLowSurrogate(line[std::size_t(at + 1)])) {
            const char32_t low = line[std::size_t(at + 1)];
            x += advances.other(0x10000 + ((char32_t(c) - 0xD800) << 10) + (low - 0xDC00));
            at += 2;
        } else {
            // Half a pair without its partner also comes here, as a single character.
            x += advances.other(c);
            ++at;
        }
    }
    m_measured = at;
    m_width = x;
    return isMeasured();
}

std::int32_t LineChunks::chunkOf(std::int32_t column) const
{
    // With starts 0, 100 and 200, column 100 finds the entry 200 at index 2 and so gives chunk 1.
    const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), column);
    return std::max<std::int32_t>(0, static_cast<std::int32_t>(after - m_starts.begin()) - 1);
}

std::int32_t LineChunks::chunkAt(double x) const
{
    const auto after = std::upper_bound(m_lefts.begin(), m_lefts.end(), x);
    // The clamp covers an x left of the line, where the search stops at the first entry and would
    // give -1.
    return std::max<std::int32_t>(0, static_cast<std::int32_t>(after - m_lefts.begin()) - 1);
}

} // namespace tvt
