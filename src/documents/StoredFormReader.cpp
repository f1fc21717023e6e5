#include "documents/StoredFormReader.h"

#include "documents/TextEncoding.h"

#include <array>
#include <cctype>
#include <cstdint>

namespace tvt {

namespace {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Groups whose content is not document text.
bool isHeaderDestination(std::string_view word)
{
    static constexpr std::array<std::string_view, 6> kDestinations = {
        "fonttbl", "colortbl", "stylesheet", "info", "pict", "listtable"};
    for (auto d : kDestinations)
        if (word == d)
            return true;
    return false;
}

// How deep the groups are nested. Each level is one byte of the text, so the type that counts the
// bytes of any text counts any depth: no run of braces, however long, can overflow it.
using GroupDepth = std::string_view::size_type;

class Reader {
public:
    // With a text, the reader writes the plain text there in place of collecting lines.
    explicit Reader(std::string_view rtf, std::u16string* text = nullptr) : m_rtf(rtf), m_text(text)
    {
    }

    StoredFormReadResult read()
    {
        if (m_rtf.substr(0, 5) != "{\\rtf")
            return fail(0, "the text does not begin with \"{\\rtf\"");
        while (m_pos < m_rtf.size() && m_result.error.empty()) {
            const char c = m_rtf[m_pos];
            if (c == '{')
                openGroup();
            else if (c == '}')
                closeGroup();
            else if (c == '\\')
                control();
            else {
                if (c != '\r' && c != '\n')
                    addChar(c);
                ++m_pos;
            }
            if (m_depth == 0 && m_result.error.empty())
                break;
        }
        if (!m_result.error.empty()) {
            m_result.lines.clear(); // an error gives no half-read document
            if (m_text)
                m_text->clear();
            return std::move(m_result);
        }
        if (m_depth != 0)
            return fail(m_rtf.size(),
                        "the document ends inside " + std::to_string(m_depth) + " open group(s)");
        std::size_t rest = m_pos + 1;
        while (rest < m_rtf.size() &&
               (m_rtf[rest] == '\r' || m_rtf[rest] == '\n' || m_rtf[rest] == '\0'))
            ++rest;
        if (rest < m_rtf.size())
            return fail(rest, "text follows the document's closing brace");
        if (!m_line.empty() && !m_text)
            m_result.lines.push_back({std::move(m_line), ParagraphMark::None});
        return std::move(m_result);
    }

private:
    StoredFormReadResult fail(std::size_t offset, const std::string& what)
    {
        m_result.lines.clear();
        if (m_text)
            m_text->clear();
        m_result.error = "byte " + std::to_string(offset) + ": " + what;
        return std::move(m_result);
    }

    void setError(std::size_t offset, const std::string& what)
    {
        m_result.error = "byte " + std::to_string(offset) + ": " + what;
    }

    void openGroup()
    {
        ++m_depth;
        ++m_pos;
        // A group that opens with "\*" or a header destination carries no document text.
        std::size_t p = m_pos;
        if (p + 1 < m_rtf.size() && m_rtf[p] == '\\' && m_rtf[p + 1] == '*') {
            skipGroup();
            return;
        }
        if (p < m_rtf.size() && m_rtf[p] == '\\') {
            std::size_t end = p + 1;
            while (end < m_rtf.size() && isLetter(m_rtf[end]))
                ++end;
            if (isHeaderDestination(m_rtf.substr(p + 1, end - p - 1)))
                skipGroup();
        }
    }

    // Skips to the end of the group just opened, keeping escaped braces in mind.
    void skipGroup()
    {
        const std::size_t start = m_pos - 1;
        GroupDepth depth = 1;
        while (m_pos < m_rtf.size()) {
            const char c = m_rtf[m_pos++];
            if (c == '\\')
                ++m_pos;
            else if (c == '{')
                ++depth;
            else if (c == '}' && --depth == 0) {
                --m_depth;
                return;
            }
        }
        setError(start, "a header group is never closed");
    }

    void closeGroup()
    {
        if (m_depth == 0) {
            setError(m_pos, "a closing brace has no opening brace");
            return;
        }
        --m_depth;
        if (m_depth > 0)
            ++m_pos;
    }

    void control()
    {
        const std::size_t start = m_pos;
        ++m_pos;
        if (m_pos >= m_rtf.size()) {
            setError(start, "a backslash ends the text");
            return;
        }
        const char c = m_rtf[m_pos];
        if (isLetter(c)) {
            std::size_t end = m_pos;
            while (end < m_rtf.size() && isLetter(m_rtf[end]))
                ++end;
            const std::string_view word = m_rtf.substr(m_pos, end - m_pos);
            if (word.size() > 32) {
                setError(start, "a control word is longer than 32 letters");
                return;
            }
            const bool negative = end < m_rtf.size() && m_rtf[end] == '-';
            if (negative)
                ++end;
            // Ten digits at most: wider than 32 bits, and long is 32 bits on Windows.
            std::int64_t parameter = 0;
            std::size_t digits = 0;
            while (end < m_rtf.size() && isDigit(m_rtf[end])) {
                if (digits++ < 10)
                    parameter = parameter * 10 + (m_rtf[end] - '0');
                ++end;
            }
            if (end < m_rtf.size() && m_rtf[end] == ' ')
                ++end; // the delimiting space belongs to the control word
            m_pos = end;
            if (word == "par")
                endLine(ParagraphMark::Par);
            else if (word == "tab")
                addChar('\t');
            else if (word == "u" && digits > 0)
                addUnicode(negative ? -parameter : parameter);
            return;
        }
        ++m_pos;
        switch (c) {
        case '\\':
        case '{':
        case '}': addChar(c); break;
        case '\n':
        case '\r': endLine(ParagraphMark::BackslashLf); break;
        case '\'': {
            const int high = m_pos < m_rtf.size() ? hexValue(m_rtf[m_pos]) : -1;
            const int low = m_pos + 1 < m_rtf.size() ? hexValue(m_rtf[m_pos + 1]) : -1;
            if (high < 0 || low < 0) {
                setError(start, "\"\\'\" is not followed by two hexadecimal digits");
                return;
            }
            addCodePoint(fromWindows1252(static_cast<unsigned char>(high * 16 + low)));
            m_pos += 2;
            break;
        }
        default: break; // other control symbols (\~, \-, \_ ...) carry no text here
        }
    }

    // "\uN": a UTF-16 code unit as a signed 16-bit number, then one character for readers that
    // cannot show it, which is skipped.
    void addUnicode(std::int64_t value)
    {
        const auto unit = static_cast<char16_t>(value < 0 ? value + 0x10000 : value);
        if (m_pos < m_rtf.size()) {
            if (m_rtf.compare(m_pos, 2, "\\'") == 0)
                m_pos += 4;
            else if (m_rtf[m_pos] != '\\' && m_rtf[m_pos] != '{' && m_rtf[m_pos] != '}')
                ++m_pos;
        }
        if (m_depth != 1)
            return;
        if (m_text) {
            *m_text += unit;
            return;
        }
        if (unit >= 0xD800 && unit < 0xDC00) { // the first of a pair
            flushSurrogate();
            m_highSurrogate = unit;
            return;
        }
        if (unit >= 0xDC00 && unit < 0xE000 && m_highSurrogate) {
            appendUtf8(m_line,
                       0x10000 + ((char32_t(m_highSurrogate) - 0xD800) << 10) + (unit - 0xDC00));
            m_highSurrogate = 0;
            return;
        }
        flushSurrogate();
        appendUtf8(m_line, unit >= 0xD800 && unit < 0xE000 ? char32_t(0xFFFD) : char32_t(unit));
    }

    // A first code unit of a pair that no second one followed stands for a replacement character.
    void flushSurrogate()
    {
        if (m_highSurrogate)
            appendUtf8(m_line, 0xFFFD);
        m_highSurrogate = 0;
    }

    void addCodePoint(char32_t c)
    {
        if (m_depth != 1)
            return;
        if (!m_text) {
            flushSurrogate();
            appendUtf8(m_line, c);
            return;
        }
        appendUtf16(*m_text, c);
    }

    void addChar(char c)
    {
        if (m_depth != 1)
            return;
        if (m_text) {
            *m_text += static_cast<char16_t>(static_cast<unsigned char>(c));
        } else {
            flushSurrogate();
            m_line += c;
        }
    }

    void endLine(ParagraphMark mark)
    {
        if (m_depth != 1)
            return;
        if (m_text) {
            *m_text += u'\n';
            return;
        }
        flushSurrogate();
        m_result.lines.push_back({std::move(m_line), mark});
        m_line.clear();
    }

    std::string_view m_rtf;
    std::size_t m_pos = 0;
    GroupDepth m_depth = 0;
    std::u16string* m_text = nullptr;
    std::string m_line;
    // Lines only: the first code unit of a pair, waiting for its second.
    char16_t m_highSurrogate = 0;
    StoredFormReadResult m_result;
};

} // namespace

StoredFormReadResult readStoredForm(std::string_view rtf) { return Reader(rtf).read(); }

std::string readStoredFormText(std::string_view rtf, std::u16string& text)
{
    text.clear();
    text.reserve(rtf.size());
    std::string error = Reader(rtf, &text).read().error;
    text.shrink_to_fit();
    return error;
}

} // namespace tvt
