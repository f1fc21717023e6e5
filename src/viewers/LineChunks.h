#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace tvt {

// How far each character moves the pen, for measuring a line without laying it out: a table for
// the first 256 code points, a function for the rest, and the distance between tab stops (a tab
// goes on to the next stop, counted from the start of the line; with no distance it is a
// character like the others).
struct CharacterAdvances {
    std::array<double, 256> latin1{};
    std::function<double(char32_t)> other;
    double tabStop = 0;
};

// A long line cut into chunks of about a set number of characters, each to be laid out on its
// own, with where each begins across the line. The places come from the advances of single
// characters, so measuring a line is one pass over it, and a chunk laid out where its place
// says lines up with its neighbours as long as its characters are not shaped together.
//
// A chunk ends after a blank near its nominal end where there is one, so that a word stays in
// one chunk, and never between the two halves of a surrogate pair.
class LineChunks {
public:
    // A line not yet measured, to be measured a part at a time with measureMore.
    LineChunks() = default;
    // The line, measured whole.
    LineChunks(std::u16string_view line, const CharacterAdvances& advances,
               std::int32_t chunkLength);

    // Goes on measuring the line (the same line, advances and chunk length each time) for about
    // as many more characters, from where it stopped; says whether the whole line is measured.
    // The chunks and the width are the line's only once it is.
    bool measureMore(std::u16string_view line, const CharacterAdvances& advances,
                     std::int32_t chunkLength, std::int32_t characters);
    bool isMeasured() const { return m_begun && m_measured >= m_length; }
    // The columns measured so far.
    std::int32_t measured() const { return m_measured; }

    std::int32_t count() const { return static_cast<std::int32_t>(m_starts.size()); }
    // The columns of a chunk, counted from the start of the line.
    std::int32_t start(std::int32_t chunk) const { return m_starts[std::size_t(chunk)]; }
    std::int32_t end(std::int32_t chunk) const
    {
        return chunk + 1 < count() ? start(chunk + 1) : m_length;
    }
    // Where the chunk begins and ends across the line.
    double left(std::int32_t chunk) const { return m_lefts[std::size_t(chunk)]; }
    double right(std::int32_t chunk) const
    {
        return chunk + 1 < count() ? left(chunk + 1) : m_width;
    }
    double width() const { return m_width; }

    // The chunk the column begins in; the end of the line lies in the last one.
    std::int32_t chunkOf(std::int32_t column) const;
    // The chunk across which x lies: the first before the line begins, the last past its end.
    std::int32_t chunkAt(double x) const;

private:
    std::vector<std::int32_t> m_starts{0};
    std::vector<double> m_lefts{0};
    std::int32_t m_length = 0;
    double m_width = 0; // so far, while the line is measured
    bool m_begun = false;
    std::int32_t m_measured = 0;  // the columns measured so far
    std::int32_t m_nextChunk = 0; // where the chunk being measured ends
};

} // namespace tvt
