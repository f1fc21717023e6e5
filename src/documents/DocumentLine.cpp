#include "documents/DocumentLine.h"

namespace tvt {

std::u16string plainText(const DocumentLines& lines)
{
    std::size_t size = 0;
    for (const auto& line : lines)
        size += line.text.size() + 1;
    std::u16string text;
    text.reserve(size);
    for (const auto& line : lines) {
        for (const char c : line.text)
            text += static_cast<char16_t>(static_cast<unsigned char>(c));
        if (line.mark != ParagraphMark::None)
            text += u'\n';
    }
    return text;
}

} // namespace tvt
