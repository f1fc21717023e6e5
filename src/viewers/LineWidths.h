#pragma once

#include "viewers/LineChunks.h"
#include "viewers/TextLines.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string_view>

namespace tvt {

// The widths of the lines of a text, measured from the advances of their characters instead of
// laid out, and the widest line found so far: the room a view makes to scroll sideways. Laying
// out every line would cost more than the rest of opening a document together, so a view
// measures the lines it shows as they come and the rest a slice at a time between events, and
// the widest line grows as wider ones are found.
//
// A line longer than the long-line length is cut into chunks (LineChunks) the first time it is
// measured or asked about, and keeps them until the text or the advances change, so that a view
// lays it out a chunk at a time; measured between events, it is measured across as many slices
// as it takes.
class LineWidths {
public:
    // Lines up to this long are laid out whole (every line of the shipped documents among them).
    static constexpr std::int32_t kLongLine = 4096;
    static constexpr std::int32_t kChunkLength = 1024;

    explicit LineWidths(std::int32_t longLine = kLongLine, std::int32_t chunkLength = kChunkLength);
    // The advances it hands to LineChunks point into it.
    LineWidths(const LineWidths&) = delete;
    LineWidths& operator=(const LineWidths&) = delete;

    // The text to measure and its lines, both the caller's, to be kept as they are until the
    // next setText. Every measure of the text before is forgotten.
    void setText(std::u16string_view text, const TextLines& lines);
    // Starts measuring anew with these advances (for a new text or a new font): every measure
    // so far is forgotten, and the line with the most characters, most likely the widest, is
    // measured at once unless it is long, which would hold up the first paint. The advances of
    // the characters past Latin-1 in the first plane are asked of advances.other once each.
    void start(CharacterAdvances advances);

    // The chunks of a long line, cut the first time they are asked for; null for a line short
    // enough to lay out whole.
    const LineChunks* chunksOf(std::int32_t line) const;
    // The width of a line, from the advances of its characters.
    double lineWidth(std::int32_t line) const;

    // Makes the widest line the line if it is wider; says whether it was.
    bool widenTo(std::int32_t line);
    // The same for the lines first to last (those on the screen), as far as the text has them;
    // says whether one was wider.
    bool widenToLines(std::int32_t first, std::int32_t last);
    // Measures the lines not measured yet, in order, for about as many characters (a line break
    // counts as one, and so does a line cut into chunks already); says whether the widest line
    // grew.
    bool measureMore(std::int32_t characters);
    // A line as laid out, which shaping may make a little wider than its measure: its width is
    // the widest if it is wider by more than half a pixel. Says whether it was.
    bool widenToLaidOut(double width);

    double widest() const { return m_widest; }
    // Whether every line has been measured, so that the widest line is the whole text's.
    bool isMeasured() const { return m_measuredUpTo >= m_lines->count(); }
    // How many characters it has measured (added up the advances of) since it was made.
    std::int64_t charactersMeasured() const { return m_charactersMeasured; }

private:
    void forget();
    std::u16string_view lineText(std::int32_t line) const;
    double otherAdvance(char32_t c);

    std::int32_t m_longLine;
    std::int32_t m_chunkLength;
    std::u16string_view m_text;
    const TextLines* m_lines;
    CharacterAdvances m_advances;
    std::function<double(char32_t)> m_measureOther; // the advances' own, behind the blocks below
    // The advances of the characters of the first plane past Latin-1 met so far, in blocks of
    // 256 made as a character of the block is first met (-1 until each is measured).
    std::array<std::unique_ptr<std::array<double, 256>>, 256> m_otherAdvances;
    mutable std::map<std::int32_t, LineChunks> m_longLines; // by line, as they are cut
    struct SweptLine {
        std::int32_t line = -1;
        LineChunks chunks;           // measured so far
    } m_sweptLine;                   // the long line being measured a slice at a time
    std::int32_t m_measuredUpTo = 0; // the lines before it are measured
    double m_widest = 0;
    mutable std::int64_t m_charactersMeasured = 0;
};

} // namespace tvt
