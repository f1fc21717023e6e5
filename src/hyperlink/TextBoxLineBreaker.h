#pragma once

#include "hyperlink/TextLineBreaker.h"

#include <QFont>

#include <vector>

class QWidget;

namespace tvt {

// `txtHidden`: breaks its text as a multi-line, word-wrapping text box of its width and font
// does: at the text's own line breaks (CR LF; a lone CR or LF is a character like any other)
// and, inside a paragraph, after a space (the spaces stay at the end of their line), or inside a
// word that is wider than the box. It measures on the screen of the widget it is given, the
// surface the lines are drawn on.
class TextBoxLineBreaker final : public TextLineBreaker {
public:
    explicit TextBoxLineBreaker(const QWidget& measuredOn);

    void setText(const std::u16string& text) override;
    std::u16string text() const override { return m_text; }
    void setFontSettings(const FontSettings& font) override;
    void place(double left, double top, double width, double height) override;

    std::int32_t lineCount() const override;
    std::int32_t lineIndex(std::int32_t line) const override;
    std::int32_t lineLength(std::int32_t index) const override;

    double widthTwips() const { return m_widthTwips; }

private:
    struct Line {
        std::int32_t start;
        std::int32_t length;
    };
    const std::vector<Line>& lines() const;
    void breakParagraph(std::int32_t start, std::int32_t end, std::vector<Line>& into) const;

    const QWidget& m_measuredOn;
    std::u16string m_text;
    FontSettings m_font;
    QFont m_qfont;
    double m_widthTwips = 0;
    mutable std::vector<Line> m_lines;
    mutable bool m_linesValid = false;
};

} // namespace tvt
