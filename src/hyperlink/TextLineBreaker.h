#pragma once

#include "hyperlink/FontSettings.h"

#include <cstdint>
#include <string>

namespace tvt {

// `txtHidden`, never shown: a multi-line text box that word-wraps at its width in its font,
// asked only how it breaks its text into lines. Lines and character indexes count from 0.
class TextLineBreaker {
public:
    virtual ~TextLineBreaker() = default;

    virtual void setText(const std::u16string& text) = 0;
    virtual std::u16string text() const = 0;
    virtual void setFontSettings(const FontSettings& font) = 0;
    // Twips; only the width matters for the breaking.
    virtual void place(double left, double top, double width, double height) = 0;

    virtual std::int32_t lineCount() const = 0;
    // The index of the line's first character, or -1 for a line that does not exist.
    virtual std::int32_t lineIndex(std::int32_t line) const = 0;
    // The length, without line break characters, of the line that holds the index.
    virtual std::int32_t lineLength(std::int32_t index) const = 0;
};

} // namespace tvt
