#include "hyperlink/TextBoxLineBreaker.h"

#include "hyperlink/LinkFonts.h"
#include "platform/widgets/QtStrings.h"
#include "platform/widgets/ScreenTwips.h"

#include <QFontMetricsF>
#include <QWidget>

#include <algorithm>

namespace tvt {

TextBoxLineBreaker::TextBoxLineBreaker(const QWidget& measuredOn) : m_measuredOn(measuredOn) {}

void TextBoxLineBreaker::setText(const std::u16string& text)
{
    if (text == m_text)
        return;
    m_text = text;
    m_linesValid = false;
}

void TextBoxLineBreaker::setFontSettings(const FontSettings& font)
{
    if (font == m_font)
        return;
    m_font = font;
    m_qfont = toQFont(font);
    m_linesValid = false;
}

void TextBoxLineBreaker::place(double, double, double width, double)
{
    if (width == m_widthTwips)
        return;
    m_widthTwips = width;
    m_linesValid = false;
}

std::int32_t TextBoxLineBreaker::lineCount() const { return std::int32_t(lines().size()); }

std::int32_t TextBoxLineBreaker::lineIndex(std::int32_t line) const
{
    const auto& all = lines();
    if (line < 0 || std::size_t(line) >= all.size())
        return -1;
    return all[std::size_t(line)].start;
}

std::int32_t TextBoxLineBreaker::lineLength(std::int32_t index) const
{
    if (index < 0)
        return 0;
    const auto& all = lines();
    // The last line that starts at or before the index holds it.
    const auto after = std::upper_bound(all.begin(), all.end(), index,
                                        [](std::int32_t i, const Line& l) { return i < l.start; });
    return after == all.begin() ? 0 : std::prev(after)->length;
}

const std::vector<TextBoxLineBreaker::Line>& TextBoxLineBreaker::lines() const
{
    if (m_linesValid)
        return m_lines;
    m_lines.clear();
    const auto size = std::int32_t(m_text.size());
    std::int32_t start = 0;
    for (std::int32_t i = 0; i + 1 < size; ++i) {
        if (m_text[std::size_t(i)] != u'\r' || m_text[std::size_t(i) + 1] != u'\n')
            continue;
        breakParagraph(start, i, m_lines);
        start = i + 2;
        ++i;
    }
    breakParagraph(start, size, m_lines);
    m_linesValid = true;
    return m_lines;
}

void TextBoxLineBreaker::breakParagraph(std::int32_t start, std::int32_t end,
                                        std::vector<Line>& into) const
{
    if (start == end) {
        into.push_back({start, 0});
        return;
    }
    const QString paragraph =
        toQString(std::u16string_view(m_text).substr(std::size_t(start), std::size_t(end - start)));
    const double width = screenTwips(&m_measuredOn).toPixelsX(m_widthTwips);
    const QFontMetricsF metrics(m_qfont, &m_measuredOn);
    const auto fits = [&](qsizetype from, qsizetype to) {
        return metrics.horizontalAdvance(paragraph.mid(from, to - from)) <= width;
    };
    const qsizetype length = paragraph.size();
    qsizetype lineStart = 0;
    while (lineStart < length) {
        // The line ends at the last space run whose words before it fit; the spaces hang past
        // the edge. With no such place the word is cut where it stops fitting, after at least
        // one character, however narrow the box.
        qsizetype lineEnd = -1;
        qsizetype i = lineStart;
        while (i < length) {
            qsizetype wordEnd = i;
            while (wordEnd < length && paragraph[wordEnd] != u' ')
                ++wordEnd;
            if (!fits(lineStart, wordEnd))
                break;
            qsizetype spacesEnd = wordEnd;
            while (spacesEnd < length && paragraph[spacesEnd] == u' ')
                ++spacesEnd;
            lineEnd = spacesEnd;
            i = spacesEnd;
        }
        if (lineEnd < 0) {
            lineEnd = lineStart + 1;
            while (lineEnd < length && paragraph[lineEnd] != u' ' && fits(lineStart, lineEnd + 1))
                ++lineEnd;
        }
        into.push_back({start + std::int32_t(lineStart), std::int32_t(lineEnd - lineStart)});
        lineStart = lineEnd;
    }
}

} // namespace tvt
