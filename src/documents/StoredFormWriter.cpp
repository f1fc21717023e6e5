#include "documents/StoredFormWriter.h"

#include "documents/TextEncoding.h"

#include <optional>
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
    static constexpr char kHex[] = "0123456789abcdef";
    const auto unstorable = [&](std::size_t column, const std::string& what) {
        return UnstorableText("line " + std::to_string(lineNumber) + ", column " +
                              std::to_string(column + 1) + ": " + what);
    };
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t column = pos;
        const char c = text[pos];
        if (static_cast<unsigned char>(c) < 0x80) {
            ++pos;
            switch (c) {
            case '\\': out += "\\\\"; break;
            case '{': out += "\\{"; break;
            case '}': out += "\\}"; break;
            case '\t': out += "\\tab "; break;
            default:
                if (static_cast<unsigned char>(c) < 32 || c == 127)
                    throw unstorable(column, "character code " +
                                                 std::to_string(static_cast<unsigned char>(c)) +
                                                 " cannot be stored (a control character)");
                out += c;
            }
            continue;
        }
        const std::optional<char32_t> decoded = nextUtf8(text, pos);
        if (!decoded)
            throw unstorable(column, "the byte " + std::to_string(static_cast<unsigned char>(c)) +
                                         " does not begin a UTF-8 character");
        if (const std::optional<unsigned char> byte = toWindows1252(*decoded)) {
            out += "\\'";
            out += kHex[*byte >> 4];
            out += kHex[*byte & 0xF];
            continue;
        }
        // Any other character as its UTF-16 code units, each a signed 16-bit number, followed by
        // "?" for readers that cannot show it.
        const auto unit = [&](char32_t value) {
            out += "\\u";
            out += std::to_string(value < 0x8000 ? static_cast<int>(value)
                                                 : static_cast<int>(value) - 0x10000);
            out += '?';
        };
        if (*decoded < 0x10000) {
            unit(*decoded);
        } else {
            const char32_t v = *decoded - 0x10000;
            unit(0xD800 + (v >> 10));
            unit(0xDC00 + (v & 0x3FF));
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
        case ParagraphMark::Par: out += last ? "\r\n\\par }" : "\r\n\\par "; break;
        case ParagraphMark::BackslashLf: out += last ? "\\\n}" : "\\\n"; break;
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
