#include "documents/StoredFormReader.h"

#include "documents/TextEncoding.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
constexpr auto kHeaderDestinations = std::to_array<std::string_view>(
    {"fonttbl", "colortbl", "stylesheet", "info", "pict", "listtable"});
constexpr std::size_t kLongestDestination =
    std::max_element(kHeaderDestinations.begin(), kHeaderDestinations.end(),
                     [](std::string_view a, std::string_view b) { return a.size() < b.size(); })
        ->size();

bool isHeaderDestination(std::string_view word)
{
    for (auto d : kHeaderDestinations)
        if (word == d)
            return true;
    return false;
}

// The most letters a control word may have.
constexpr std::size_t kLongestWord = 32;

// Bytes that end a run of plain text: the braces and the backslash of the markup, and the line
// breaks of the RTF source, which are not text. Every other byte is a character of its own.
constexpr std::array<bool, 256> kEndsText = [] {
    std::array<bool, 256> ends{};
    for (const unsigned char c : {'{', '}', '\\', '\r', '\n'})
        ends[c] = true;
    return ends;
}();

#if defined(__SSE2__)
// Of 16 bytes, a bit for each that ends a run of plain text (the lowest for the first byte).
int endsOfText(__m128i bytes)
{
    const auto is = [&](char c) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)); };
    return _mm_movemask_epi8(_mm_or_si128(
        _mm_or_si128(is('{'), is('}')), _mm_or_si128(is('\\'), _mm_or_si128(is('\r'), is('\n')))));
}
#endif

// How many of the count bytes at from are plain text, up to the first that is not. With to, they
// are widened there as they are gone through (to has room for count); 16 at a time where the
// processor has vectors of 16 bytes, the ones past the run written too but not counted.
std::size_t plainRun(const char* from, std::size_t count, char16_t* to = nullptr)
{
    std::size_t done = 0;
#if defined(__SSE2__)
    for (; done + 16 <= count; done += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + done));
        if (to) {
            const __m128i zero = _mm_setzero_si128();
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + done), _mm_unpacklo_epi8(bytes, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + done + 8),
                             _mm_unpackhi_epi8(bytes, zero));
        }
        if (const int ends = endsOfText(bytes); ends != 0)
            return done + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(ends)));
    }
#endif
    for (; done < count && !kEndsText[static_cast<unsigned char>(from[done])]; ++done)
        if (to)
            to[done] = static_cast<unsigned char>(from[done]);
    return done;
}

// How deep the groups are nested. Each level is one byte of the text, so the type that counts the
// bytes of any text counts any depth: no run of braces, however long, can overflow it.
using GroupDepth = std::size_t;

// The most bytes the reader looks at ahead of where it is: a control word's letters and the one
// after them that makes it too long ("\" and the letters that tell a header destination after an
// opening brace are fewer).
constexpr std::size_t kLookahead = kLongestWord + 2;
static_assert(kLongestDestination + 2 <= kLookahead);
// How many bytes a block read from a source brings at most.
constexpr std::size_t kBlockBytes = 64 * 1024;

// The bytes of a stored form as the reader goes through them: the whole text when it is in
// memory; else a window of its bytes from where the reader is to the last read, moved on with a
// block read from the source when the reader looks past it. Offsets count from the text's start.
class Input {
public:
    explicit Input(std::string_view whole) : m_window(whole) {}
    explicit Input(const StoredFormBlocks& blocks)
        : m_blocks(&blocks), m_buffer(std::make_unique<char[]>(kBlockBytes + kLookahead))
    {
    }

    // Whether the count bytes from here on are there (count at most kLookahead), reading on when
    // they may be. Once it gives false, every byte left is there.
    bool has(std::size_t count) { return count <= m_window.size() - m_at || readOn(count); }
    // The byte ahead bytes on from here, once has(ahead + 1).
    char at(std::size_t ahead) const { return m_window[m_at + ahead]; }
    // The bytes there from here on (at least one once has(1)).
    std::string_view ahead() const { return m_window.substr(m_at); }
    // Goes on by count bytes, once has(count).
    void skip(std::size_t count) { m_at += count; }
    // Goes on by count bytes, or to the end when fewer are left.
    void skipUpTo(std::size_t count)
    {
        has(count);
        m_at += std::min(count, m_window.size() - m_at);
    }
    std::size_t offset() const { return m_start + m_at; }

private:
    bool readOn(std::size_t count)
    {
        assert(count <= kLookahead);
        if (!m_blocks || m_ended)
            return false;
        // The bytes not gone through yet move to the front, and the block read comes after them.
        std::size_t kept = m_window.size() - m_at;
        if (kept > 0)
            std::memmove(m_buffer.get(), m_window.data() + m_at, kept);
        m_start += m_at;
        m_at = 0;
        while (kept < count && !m_ended) {
            const std::size_t room = kBlockBytes + kLookahead - kept;
            const std::size_t got = std::min((*m_blocks)(m_buffer.get() + kept, room), room);
            m_ended = got == 0;
            kept += got;
        }
        m_window = std::string_view(m_buffer.get(), kept);
        return count <= kept;
    }

    const StoredFormBlocks* m_blocks = nullptr;
    std::unique_ptr<char[]> m_buffer;
    std::string_view m_window;
    std::size_t m_at = 0;    // where the reader is in the window
    std::size_t m_start = 0; // the offset of the window's first byte
    bool m_ended = false;
};

// The lines of the document, UTF-8, as readStoredForm gives them.
class LineOutput {
public:
    // Takes the plain text that bytes start with, and says how many bytes it is.
    std::size_t addPlainText(std::string_view bytes)
    {
        const std::size_t count = plainRun(bytes.data(), bytes.size());
        if (count > 0) {
            flushSurrogate();
            m_line.append(bytes.data(), count);
        }
        return count;
    }
    void addChar(char c)
    {
        flushSurrogate();
        m_line += c;
    }
    void addCodePoint(char32_t c)
    {
        flushSurrogate();
        appendUtf8(m_line, c);
    }
    void addUnit(char16_t unit)
    {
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
    void endLine(ParagraphMark mark)
    {
        flushSurrogate();
        m_lines.push_back({std::move(m_line), mark});
        m_line.clear();
    }
    // Text after the last mark is a line of its own (a first code unit of a pair still waiting
    // for its second is dropped).
    void finish()
    {
        if (!m_line.empty())
            m_lines.push_back({std::move(m_line), ParagraphMark::None});
    }
    void clear() { m_lines.clear(); } // an error gives no half-read document

    DocumentLines takeLines() { return std::move(m_lines); }

private:
    // A first code unit of a pair that no second one followed stands for a replacement character.
    void flushSurrogate()
    {
        if (m_highSurrogate)
            appendUtf8(m_line, 0xFFFD);
        m_highSurrogate = 0;
    }

    DocumentLines m_lines;
    std::string m_line;
    char16_t m_highSurrogate = 0; // the first code unit of a pair, waiting for its second
};

// The plain text, UTF-16, and where its lines start. The characters are gathered a small block at
// a time and added to the text a block at once; the text is reserved once for the most characters
// the stored form can give.
class TextOutput {
public:
    TextOutput(std::u16string& text, std::vector<std::int32_t>* lineStarts, std::uint64_t bound)
        : m_text(text), m_lineStarts(lineStarts)
    {
        const auto most = static_cast<std::size_t>(std::min<std::uint64_t>(bound, text.max_size()));
        text.clear();
        text.reserve(most);
        if (m_lineStarts) {
            m_lineStarts->clear();
            m_lineStarts->reserve(most / 32 + 1);
            m_lineStarts->push_back(0);
        }
    }

    // Takes the plain text that bytes start with, widened as it is found, and says how many
    // bytes it is.
    std::size_t addPlainText(std::string_view bytes)
    {
        std::size_t done = 0;
        while (done < bytes.size()) {
            if (m_staged == m_block.size())
                flush();
            const std::size_t room = std::min(bytes.size() - done, m_block.size() - m_staged);
            const std::size_t widened =
                plainRun(bytes.data() + done, room, m_block.data() + m_staged);
            m_staged += widened;
            done += widened;
            if (widened < room)
                break; // at a byte that ends the run
        }
        return done;
    }
    void addChar(char c) { add(static_cast<char16_t>(static_cast<unsigned char>(c))); }
    void addCodePoint(char32_t c)
    {
        if (c < 0x10000) {
            add(static_cast<char16_t>(c));
        } else {
            add(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            add(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        }
    }
    void addUnit(char16_t unit) { add(unit); }
    void endLine(ParagraphMark) { add(u'\n'); }
    void finish() { flush(); }
    // An error leaves nothing, not even the room reserved.
    void clear()
    {
        m_staged = 0;
        std::u16string().swap(m_text);
        if (m_lineStarts)
            std::vector<std::int32_t>().swap(*m_lineStarts);
    }

private:
    void add(char16_t unit)
    {
        if (m_staged == m_block.size())
            flush();
        m_block[m_staged++] = unit;
        if (unit == u'\n' && m_lineStarts)
            m_lineStarts->push_back(static_cast<std::int32_t>(m_text.size() + m_staged));
    }
    void flush()
    {
        m_text.append(m_block.data(), m_staged);
        m_staged = 0;
    }

    std::u16string& m_text;
    std::vector<std::int32_t>* m_lineStarts;
    std::array<char16_t, 8192> m_block{};
    std::size_t m_staged = 0;
};

// Reads the stored form from its input into an output (LineOutput or TextOutput), which it gives
// the characters of the document's text, that is of the outermost group.
template <class Output> class Reader {
public:
    Reader(Input& input, Output& output) : m_in(input), m_out(output) {}

    // The error, or "" when the text was read whole and the output holds it; after an error the
    // output is cleared.
    std::string read()
    {
        if (!m_in.has(5) || m_in.ahead().substr(0, 5) != "{\\rtf")
            return fail(0, "the text does not begin with \"{\\rtf\"");
        while (m_error.empty() && m_in.has(1)) {
            const char c = m_in.at(0);
            if (c == '{')
                openGroup();
            else if (c == '}')
                closeGroup();
            else if (c == '\\')
                control();
            else
                text();
            if (m_depth == 0 && m_error.empty())
                break;
        }
        if (!m_error.empty()) {
            m_out.clear();
            return m_error;
        }
        if (m_depth != 0) // every byte is read: the offset is the text's size
            return fail(m_in.offset(),
                        "the document ends inside " + std::to_string(m_depth) + " open group(s)");
        m_in.skip(1); // the closing brace
        while (m_in.has(1)) {
            const char c = m_in.at(0);
            if (c != '\r' && c != '\n' && c != '\0')
                return fail(m_in.offset(), "text follows the document's closing brace");
            m_in.skip(1);
        }
        m_out.finish();
        return {};
    }

private:
    std::string fail(std::size_t offset, const std::string& what)
    {
        setError(offset, what);
        m_out.clear();
        return m_error;
    }

    void setError(std::size_t offset, const std::string& what)
    {
        m_error = "byte " + std::to_string(offset) + ": " + what;
    }

    // Runs of plain bytes, each taken whole, and the line breaks of the RTF source between them,
    // skipped, up to the next byte of markup (or the end of the bytes there now).
    void text()
    {
        for (std::string_view ahead = m_in.ahead(); !ahead.empty(); ahead = m_in.ahead()) {
            std::size_t count =
                m_depth == 1 ? m_out.addPlainText(ahead) : plainRun(ahead.data(), ahead.size());
            if (count == 0) {
                if (ahead[0] != '\r' && ahead[0] != '\n')
                    return;
                count = 1;
            }
            m_in.skip(count);
        }
    }

    void openGroup()
    {
        ++m_depth;
        m_in.skip(1);
        // A group that opens with "\*" or a header destination carries no document text.
        if (m_in.has(2) && m_in.at(0) == '\\' && m_in.at(1) == '*') {
            skipGroup();
            return;
        }
        if (m_in.has(1) && m_in.at(0) == '\\') {
            // A word longer than every destination is none of them.
            std::size_t letters = 0;
            while (letters <= kLongestDestination && m_in.has(letters + 2) &&
                   isLetter(m_in.at(letters + 1)))
                ++letters;
            if (isHeaderDestination(m_in.ahead().substr(1, letters)))
                skipGroup();
        }
    }

    // Skips to the end of the group just opened, keeping escaped braces in mind.
    void skipGroup()
    {
        const std::size_t start = m_in.offset() - 1;
        GroupDepth depth = 1;
        while (m_in.has(1)) {
            const char c = m_in.at(0);
            m_in.skip(1);
            if (c == '\\')
                m_in.skipUpTo(1);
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
            setError(m_in.offset(), "a closing brace has no opening brace");
            return;
        }
        --m_depth;
        if (m_depth > 0)
            m_in.skip(1);
    }

    void control()
    {
        const std::size_t start = m_in.offset();
        m_in.skip(1);
        if (!m_in.has(1)) {
            setError(start, "a backslash ends the text");
            return;
        }
        const char c = m_in.at(0);
        if (isLetter(c)) {
            // The two words of nearly every line, as the writer writes them, come first.
            if (m_in.has(4) && m_in.at(3) == ' ') {
                const std::string_view word = m_in.ahead().substr(0, 3);
                if (word == "par" || word == "tab") {
                    m_in.skip(4);
                    if (word[0] == 'p')
                        endLine(ParagraphMark::Par);
                    else
                        addChar('\t');
                    return;
                }
            }
            controlWord(start);
            return;
        }
        m_in.skip(1);
        switch (c) {
        case '\\':
        case '{':
        case '}': addChar(c); break;
        case '\n':
        case '\r': endLine(ParagraphMark::BackslashLf); break;
        case '\'': {
            const int high = m_in.has(1) ? hexValue(m_in.at(0)) : -1;
            const int low = m_in.has(2) ? hexValue(m_in.at(1)) : -1;
            if (high < 0 || low < 0) {
                setError(start, "\"\\'\" is not followed by two hexadecimal digits");
                return;
            }
            addCodePoint(fromWindows1252(static_cast<unsigned char>(high * 16 + low)));
            m_in.skip(2);
            break;
        }
        default: break; // other control symbols (\~, \-, \_ ...) carry no text here
        }
    }

    // The control word that starts at start, its letters next.
    void controlWord(std::size_t start)
    {
        std::size_t letters = 0;
        while (letters <= kLongestWord && m_in.has(letters + 1) && isLetter(m_in.at(letters)))
            ++letters;
        if (letters > kLongestWord) {
            setError(start, "a control word is longer than 32 letters");
            return;
        }
        enum class Word { Par, Tab, Unicode, Other };
        const std::string_view letterRun = m_in.ahead().substr(0, letters);
        const Word word = letterRun == "par"   ? Word::Par
                          : letterRun == "tab" ? Word::Tab
                          : letterRun == "u"   ? Word::Unicode
                                               : Word::Other;
        m_in.skip(letters);
        const bool negative = m_in.has(1) && m_in.at(0) == '-';
        if (negative)
            m_in.skip(1);
        // Ten digits at most: wider than 32 bits, and long is 32 bits on Windows.
        std::int64_t parameter = 0;
        std::size_t digits = 0;
        while (m_in.has(1) && isDigit(m_in.at(0))) {
            if (digits++ < 10)
                parameter = parameter * 10 + (m_in.at(0) - '0');
            m_in.skip(1);
        }
        if (m_in.has(1) && m_in.at(0) == ' ')
            m_in.skip(1); // the delimiting space belongs to the control word
        if (word == Word::Par)
            endLine(ParagraphMark::Par);
        else if (word == Word::Tab)
            addChar('\t');
        else if (word == Word::Unicode && digits > 0)
            addUnicode(negative ? -parameter : parameter);
    }

    // "\uN": a UTF-16 code unit as a signed 16-bit number, then one character for readers that
    // cannot show it, which is skipped.
    void addUnicode(std::int64_t value)
    {
        const auto unit = static_cast<char16_t>(value < 0 ? value + 0x10000 : value);
        if (m_in.has(1)) {
            if (m_in.has(2) && m_in.at(0) == '\\' && m_in.at(1) == '\'')
                m_in.skipUpTo(4);
            else if (m_in.at(0) != '\\' && m_in.at(0) != '{' && m_in.at(0) != '}')
                m_in.skip(1);
        }
        if (m_depth == 1)
            m_out.addUnit(unit);
    }

    void addCodePoint(char32_t c)
    {
        if (m_depth == 1)
            m_out.addCodePoint(c);
    }

    void addChar(char c)
    {
        if (m_depth == 1)
            m_out.addChar(c);
    }

    void endLine(ParagraphMark mark)
    {
        if (m_depth == 1)
            m_out.endLine(mark);
    }

    Input& m_in;
    Output& m_out;
    GroupDepth m_depth = 0;
    std::string m_error;
};

template <class Output> std::string readInto(Input& input, Output& output)
{
    return Reader<Output>(input, output).read();
}

} // namespace

StoredFormReadResult readStoredForm(std::string_view rtf)
{
    Input input(rtf);
    LineOutput output;
    StoredFormReadResult result;
    result.error = readInto(input, output);
    result.lines = output.takeLines();
    return result;
}

std::string readStoredFormText(std::string_view rtf, std::u16string& text)
{
    Input input(rtf);
    TextOutput output(text, nullptr, rtf.size());
    return readInto(input, output);
}

std::string readStoredFormText(std::string_view rtf, std::u16string& text,
                               std::vector<std::int32_t>& lineStarts)
{
    Input input(rtf);
    TextOutput output(text, &lineStarts, rtf.size());
    return readInto(input, output);
}

std::string readStoredFormText(const StoredFormBlocks& blocks, std::uint64_t expectedBytes,
                               std::u16string& text, std::vector<std::int32_t>& lineStarts)
{
    Input input(blocks);
    TextOutput output(text, &lineStarts, expectedBytes);
    return readInto(input, output);
}

} // namespace tvt
