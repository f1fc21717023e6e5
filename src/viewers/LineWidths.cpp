#include "viewers/LineWidths.h"

#include <algorithm>
#include <cmath>

namespace tvt {

namespace {

const TextLines& noText()
{
    static const TextLines lines;
    return lines;
}

} // namespace

LineWidths::LineWidths(std::int32_t longLine, std::int32_t chunkLength)
    : m_longLine(longLine), m_chunkLength(chunkLength), m_lines(&noText())
{
}

void LineWidths::setText(std::u16string_view text, const TextLines& lines)
{
    m_text = text;
    m_lines = &lines;
    forget();
}

void LineWidths::start(CharacterAdvances advances)
{
    m_measureOther = std::move(advances.other);
    for (auto& block : m_otherAdvances)
        block.reset();
    m_advances = std::move(advances);
    m_advances.other = [this](char32_t c) { return otherAdvance(c); };
    forget();
    if (m_lines->length(m_lines->longest()) <= m_longLine)
        m_widest = lineWidth(m_lines->longest());
}

void LineWidths::forget()
{
    m_longLines.clear();
    m_sweptLine = {};
    m_measuredUpTo = 0;
    m_widest = 0;
}

double LineWidths::otherAdvance(char32_t c)
{
    if (c > 0xFFFF)
        return m_measureOther(c);
    auto& block = m_otherAdvances[c >> 8];
    if (!block) {
        block = std::make_unique<std::array<double, 256>>();
        block->fill(-1);
    }
    double& advance = (*block)[c & 0xFF];
    if (advance < 0)
        advance = m_measureOther(c);
    return advance;
}

std::u16string_view LineWidths::lineText(std::int32_t line) const
{
    return m_text.substr(std::size_t(m_lines->start(line)), std::size_t(m_lines->length(line)));
}

const LineChunks* LineWidths::chunksOf(std::int32_t line) const
{
    if (m_lines->length(line) <= m_longLine)
        return nullptr;
    auto found = m_longLines.find(line);
    if (found == m_longLines.end()) {
        const std::u16string_view text = lineText(line);
        m_charactersMeasured += std::int64_t(text.size());
        found = m_longLines.emplace(line, LineChunks(text, m_advances, m_chunkLength)).first;
    }
    return &found->second;
}

double LineWidths::lineWidth(std::int32_t line) const
{
    if (const LineChunks* chunks = chunksOf(line))
        return chunks->width();
    const std::u16string_view text = lineText(line);
    m_charactersMeasured += std::int64_t(text.size());
    const double tab = m_advances.tabStop;
    double x = 0;
    for (const char16_t c : text) {
        if (c == u'\t' && tab > 0)
            x = (std::floor(x / tab) + 1) * tab;
        else
            x += c < m_advances.latin1.size() ? m_advances.latin1[c] : m_advances.other(c);
    }
    return x;
}

bool LineWidths::widenTo(std::int32_t line)
{
    const double width = lineWidth(line);
    if (width <= m_widest)
        return false;
    m_widest = width;
    return true;
}

bool LineWidths::widenToLines(std::int32_t first, std::int32_t last)
{
    bool widened = false;
    for (std::int32_t line = std::max(0, first); line <= std::min(m_lines->count() - 1, last);
         ++line)
        widened = widenTo(line) || widened;
    return widened;
}

bool LineWidths::measureMore(std::int32_t characters)
{
    std::int32_t measured = 0;
    bool widened = false;
    while (m_measuredUpTo < m_lines->count() && measured < characters) {
        const std::int32_t line = m_measuredUpTo;
        if (m_lines->length(line) <= m_longLine) {
            measured += m_lines->length(line) + 1;
        } else if (m_longLines.count(line)) {
            ++measured; // cut into chunks already, as it was shown
        } else {
            if (m_sweptLine.line != line)
                m_sweptLine = {line, LineChunks()};
            const std::int32_t before = m_sweptLine.chunks.measured();
            const bool whole = m_sweptLine.chunks.measureMore(lineText(line), m_advances,
                                                              m_chunkLength, characters - measured);
            measured += m_sweptLine.chunks.measured() - before;
            m_charactersMeasured += m_sweptLine.chunks.measured() - before;
            if (!whole)
                break;
            m_longLines.emplace(line, std::move(m_sweptLine.chunks));
            m_sweptLine = {};
        }
        widened = widenTo(m_measuredUpTo++) || widened;
    }
    return widened;
}

bool LineWidths::widenToLaidOut(double width)
{
    if (width <= m_widest + 0.5)
        return false;
    m_widest = width;
    return true;
}

} // namespace tvt
