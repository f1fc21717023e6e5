#include "TerminalText.h"

#include "documents/QuotedField.h"
#include "platform/Utf8Path.h"

namespace docgen {

std::string terminalSafe(std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string safe;
    safe.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\n') || byte == 0x7f) {
            safe += "\\x";
            safe += kHex[byte >> 4];
            safe += kHex[byte & 0xf];
        } else {
            safe += c;
        }
    }
    return safe;
}

std::string shownPath(const std::filesystem::path& path)
{
    return tvt::shownPath(tvt::utf8Path(path));
}

int TerminalSafeBuffer::overflow(int c)
{
    if (c == traits_type::eof())
        return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    const std::string safe = terminalSafe(std::string_view(&ch, 1));
    m_to.sputn(safe.data(), static_cast<std::streamsize>(safe.size()));
    return c;
}

std::streamsize TerminalSafeBuffer::xsputn(const char* text, std::streamsize count)
{
    const std::string safe = terminalSafe(std::string_view(text, static_cast<std::size_t>(count)));
    m_to.sputn(safe.data(), static_cast<std::streamsize>(safe.size()));
    return count;
}

int TerminalSafeBuffer::sync() { return m_to.pubsync(); }

} // namespace docgen
