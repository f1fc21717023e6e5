#include "documents/StoredFormWriter.h"

#include <string_view>

namespace tvt {

namespace {

constexpr std::string_view kHeader =
    "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}"
    "{\\f1\\froman\\fcharset2 Symbol;}}\r\n"
    "{\\colortbl\\red0\\green0\\blue0;}\r\n"
    "\\deflang1033\\pard\\plain\\f0\\fs17 ";

void appendEscaped(std::string& out, const std::string& text, std::size_t lineNumber)
{
    for (std::size_t column = 0; column < text.size(); ++column) {
        const char c = text[column];
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '{': out += "\\{"; break;
        case '}': out += "\\}"; break;
        case '\t': out += "\\tab "; break;
        default:
            if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126)
                throw UnstorableText("line " + std::to_string(lineNumber) + ", column " +
                                     std::to_string(column + 1) + ": character code " +
                                     std::to_string(static_cast<unsigned char>(c)) +
                                     " cannot be stored (only printable ASCII and TAB)");
            out += c;
        }
    }
}

} // namespace

std::string writeStoredForm(const DocumentLines& lines)
{
    std::string out;
    std::size_t textSize = 0;
    for (const auto& line : lines)
        textSize += line.text.size() + 8;
    out.reserve(kHeader.size() + textSize + textSize / 8);
    out += kHeader;

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const DocumentLine& line = lines[i];
        appendEscaped(out, line.text, i + 1);
        const bool last = i + 1 == lines.size();
        switch (line.mark) {
        case ParagraphMark::Par:
            out += last ? "\r\n\\par }" : "\r\n\\par ";
            break;
        case ParagraphMark::BackslashLf:
            out += last ? "\\\n}" : "\\\n";
            break;
        case ParagraphMark::None:
            if (!last)
                throw UnstorableText("line " + std::to_string(i + 1) +
                                     ": only the last line can be without a paragraph mark");
            out += "}";
            break;
        }
    }
    if (lines.empty())
        out += "}";
    return out;
}

} // namespace tvt
