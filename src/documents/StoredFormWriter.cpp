/*
 * Builds the RTF form of a document line by line, or its plain UTF-16 text, or only the sizes of
 * these, as the writer's pass says. A line's terminator is held back until the next line begins or
 * the document is finished, since only then is it known what follows. storedDocument and
 * storedLines run the caller's function twice, first to measure and then to build in room reserved
 * once, so it must give the same lines both times. Text that cannot be stored ends the work with
 * UnstorableText.
 */
#include "documents/StoredFormWriter.h"

#include "documents/TextEncoding.h"

#include <array>
#include <optional>

namespace tvt {

namespace {

// Opens the outermost group, which the brace added by finish closes. The space at the end belongs
// to \fs17, so a first line that begins with a digit or a space keeps it.
constexpr std::string_view kHeader =
    "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}"
    "{\\f1\\froman\\fcharset2 Symbol;}}\r\n"
    "{\\colortbl\\red0\\green0\\blue0;}\r\n"
    "\\deflang1033\\pard\\plain\\f0\\fs17 ";

// What ends a line that another line follows; the document's closing brace follows the last.
std::string_view terminator(ParagraphMark mark)
{
    switch (mark) {
    // The line break before \par is only source layout, which a reader skips. The space after it
    // ends the control word: without it, a next line "ent" would read as \parent.
    case ParagraphMark::Par: return "\r\n\\par ";
    case ParagraphMark::BackslashLf: return "\\\n";
    case ParagraphMark::None: break;
    }
    return {};
}

// What each byte of plain ASCII takes in the stored form: itself, a backslash before it, or
// "\tab "; 0 for a byte the slow way looks at (a control character, a byte beyond ASCII).
constexpr std::array<std::uint8_t, 256> makeAsciiSizes()
{
    std::array<std::uint8_t, 256> sizes{};
    // 127 stays 0, as do the codes below 32 except TAB, so a line with such a byte goes to
    // appendEscaped, which refuses it.
    for (int c = 32; c < 127; ++c)
        sizes[static_cast<std::size_t>(c)] = 1;
    sizes['\\'] = sizes['{'] = sizes['}'] = 2;
    sizes['\t'] = 5;
    return sizes;
}
constexpr std::array<std::uint8_t, 256> kAsciiSizes = makeAsciiSizes();

// The stored size of a text of plain ASCII and TABs, or nullopt for one that holds anything
// else. (Most lines of a document are such text; each of them is sized first, then written
// straight into its room.)
std::optional<std::size_t> asciiStoredSize(std::string_view text)
{
    // "a{" and a TAB give 1 + 2 + 5 = 8. An empty text gives 0, not nullopt, so callers must test
    // the optional and not the number.
    std::size_t size = 0;
    for (const char c : text) {
        const std::uint8_t bytes = kAsciiSizes[static_cast<unsigned char>(c)];
        if (bytes == 0)
            return std::nullopt;
        size += bytes;
    }
    return size;
}

// Writes text of plain ASCII and TABs, escaped, from out on.
void writeAscii(std::string_view text, char* out)
{
    // asciiStoredSize must have given a size for this text, and out must have that much room:
    // nothing is checked here. That also leaves TAB as the one byte that reaches the default case.
    for (const char c : text) {
        switch (kAsciiSizes[static_cast<unsigned char>(c)]) {
        case 1: *out++ = c; break;
        case 2:
            *out++ = '\\';
            *out++ = c;
            break;
        default:
            for (const char t : std::string_view("\\tab "))
                *out++ = t;
        }
    }
}

// Where the escaped text goes: into the document, or only into a count of its bytes.
class Sink {
public:
    // A null out means count only. size is the caller's own total, which goes on from its present
    // value.
    Sink(std::string* out, std::uint64_t& size) : m_out(out), m_size(size) {}
    void append(std::string_view bytes)
    {
        if (m_out != nullptr)
            m_out->append(bytes);
        m_size += bytes.size();
    }

private:
    std::string* m_out;
    std::uint64_t& m_size;
};

// Throws at the first byte that cannot be stored; what stood before it has by then been appended
// and counted. lineNumber serves only the message.
void appendEscaped(Sink& out, std::string_view text, std::size_t lineNumber)
{
    static constexpr char kHex[] = "0123456789abcdef";
    // The column is a byte position counted from 1, not a count of characters.
    const auto unstorable = [&](std::size_t column, const std::string& what) {
        return UnstorableText("line " + std::to_string(lineNumber) + ", column " +
                              std::to_string(column + 1) + ": " + what);
    };
    std::size_t pos = 0;
    while (pos < text.size()) {
        // A run of bytes that need no escape goes in at once.
        std::size_t end = pos;
        while (end < text.size() && kAsciiSizes[static_cast<unsigned char>(text[end])] == 1)
            ++end;
        if (end > pos) {
            out.append(text.substr(pos, end - pos));
            pos = end;
            continue;
        }
        // Kept because nextUtf8 moves pos on, and the message must name where the character began.
        const std::size_t column = pos;
        const char c = text[pos];
        if (static_cast<unsigned char>(c) < 0x80) {
            ++pos;
            switch (c) {
            case '\\': out.append("\\\\"); break;
            case '{': out.append("\\{"); break;
            case '}': out.append("\\}"); break;
            case '\t': out.append("\\tab "); break;
            default:
                throw unstorable(column, "character code " +
                                             std::to_string(static_cast<unsigned char>(c)) +
                                             " cannot be stored (a control character)");
            }
            continue;
        }
        const std::optional<char32_t> decoded = nextUtf8(text, pos);
        if (!decoded)
            throw unstorable(column, "the byte " + std::to_string(static_cast<unsigned char>(c)) +
                                         " does not begin a UTF-8 character");
        // U+00E9 is byte E9 in Windows-1252 and goes out as \'e9. The array has no closing NUL, so
        // its sizeof is exactly these four bytes.
        if (const std::optional<unsigned char> byte = toWindows1252(*decoded)) {
            const char escaped[] = {'\\', '\'', kHex[*byte >> 4], kHex[*byte & 0xF]};
            out.append(std::string_view(escaped, sizeof escaped));
            continue;
        }
        // Any other character as its UTF-16 code units, each a signed 16-bit number, followed by
        // "?" for readers that cannot show it.
        const auto unit = [&](char32_t value) {
            out.append("\\u");
            out.append(std::to_string(value < 0x8000 ? static_cast<int>(value)
                                                     : static_cast<int>(value) - 0x10000));
            out.append("?");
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

// reserve counts bytes in the Write pass and UTF-16 units in the Text pass; the measuring passes
// ignore it.
StoredFormWriter::StoredFormWriter(Pass pass, std::uint64_t reserve, Form form)
    : m_pass(pass), m_form(form)
{
    if (m_pass == Pass::Write)
        m_out.reserve(static_cast<std::size_t>(reserve));
    if (m_pass == Pass::Text) {
        m_text.text.reserve(static_cast<std::size_t>(reserve));
        if (m_form == Form::Document)
            m_text.lineStarts.push_back(0);
    }
    if (m_form == Form::Document) {
        if (m_pass == Pass::Write)
            m_out += kHeader;
        // Counted in every pass, so that a measured size agrees with a written one. A run of lines
        // (Form::Lines) has no header.
        m_size = kHeader.size();
    }
}

// What the held-back mark of the last line will take: 7 bytes for Par, 2 for BackslashLf, none
// while there are no lines.
std::size_t StoredFormWriter::terminatorSize() const
{
    return m_lines == 0 ? 0 : terminator(m_lastMark).size();
}

// Ends the line before, whose mark was held back, and makes mark the pending one. Each way of
// adding lines must come through here before it adds any text.
void StoredFormWriter::beginLine(ParagraphMark mark)
{
    if (m_lines > 0) {
        // None has no terminator, so a line after it would run into it. The check comes before any
        // change, and m_lines is still the number of the line at fault.
        if (m_lastMark == ParagraphMark::None)
            throw UnstorableText("line " + std::to_string(m_lines) +
                                 ": only the last line can be without a paragraph mark");
        const std::string_view end = terminator(m_lastMark);
        if (m_pass == Pass::Write)
            m_out += end;
        m_size += end.size();
        if (m_pass == Pass::Text) {
            m_text.text += u'\n';
            if (m_form == Form::Document)
                m_text.lineStarts.push_back(static_cast<std::int32_t>(m_text.text.size()));
        }
        // A mark is one unit of the plain text, however many bytes it takes in the stored form.
        ++m_units;
    }
    ++m_lines;
    m_lastMark = mark;
}

// Adds the break still pending after a document's last line, as finishText does: "ab" and "c",
// both marked Par, make "ab\nc\n", 5 units. A run of lines leaves it out, since the writer that
// takes the run in adds it.
std::uint64_t StoredFormWriter::units() const
{
    const bool lastBreak =
        m_form == Form::Document && m_lines > 0 && m_lastMark != ParagraphMark::None;
    return m_units + (lastBreak ? 1 : 0);
}

// A line's text as UTF-16 (checked already by its stored form), or only counted.
void StoredFormWriter::addText(std::string_view text)
{
    if (!countsText())
        return;
    // Needed for addMeasured, which comes here without having looked at the text.
    if (asciiStoredSize(text)) {
        addAsciiText(text);
        return;
    }
    for (std::size_t at = 0; at < text.size();) {
        const std::optional<char32_t> c = nextUtf8(text, at);
        if (!c)
            break; // not reached: the stored form refused the line
        if (m_pass == Pass::Text)
            appendUtf16(m_text.text, *c);
        m_units += *c < 0x10000 ? 1 : 2;
    }
}

void StoredFormWriter::addAsciiText(std::string_view text)
{
    // Widening char by char is right only for ASCII; a byte beyond it could be negative and give a
    // wrong unit.
    if (m_pass == Pass::Text)
        m_text.text.append(text.begin(), text.end());
    m_units += text.size();
}

// beginLine goes first, so that the terminator before stands ahead of this text and m_lines is
// already this line's number for an error. After a throw the line stays begun, perhaps with part
// of its text written, so the writer's result is not to be used.
void StoredFormWriter::add(std::string_view text, ParagraphMark mark)
{
    beginLine(mark);
    if (const std::optional<std::size_t> size = asciiStoredSize(text)) {
        if (m_pass == Pass::Write) {
            const std::size_t at = m_out.size();
            // Grows by exactly the size just worked out, which writeAscii then fills to the last
            // byte.
            m_out.resize(at + *size);
            writeAscii(text, m_out.data() + at);
        }
        m_size += *size;
        if (countsText())
            addAsciiText(text); // plain ASCII: a unit a byte, no second look at it
        return;
    }
    // The sink adds straight to m_size, so nothing is added for it afterwards.
    Sink out(m_pass == Pass::Write ? &m_out : nullptr, m_size);
    appendEscaped(out, text, m_lines);
    addText(text);
}

// size must be what storedSize gave for this same text; it is taken as it is, and a wrong one
// would make the measured size differ from the written one. The Write pass needs the escaped bytes
// themselves, so there the text goes through add and size is not used.
void StoredFormWriter::addMeasured(std::string_view text, std::uint64_t size, ParagraphMark mark)
{
    if (m_pass == Pass::Write) {
        add(text, mark);
        return;
    }
    beginLine(mark);
    m_size += size;
    addText(text);
}

std::optional<std::uint64_t> StoredFormWriter::storedSize(std::string_view text)
{
    if (const std::optional<std::size_t> size = asciiStoredSize(text))
        return *size;
    std::uint64_t size = 0;
    Sink count(nullptr, size);
    try {
        appendEscaped(count, text, 0);
    } catch (const UnstorableText&) {
        return std::nullopt;
    }
    return size;
}

// Takes in a run made by storedLines, which fills either bytes or text, so the run must have been
// built as this writer's pass needs it.
void StoredFormWriter::addLines(const StoredLines& lines)
{
    if (lines.lines == 0)
        return;
    beginLine(lines.lastMark); // the mark ending the line before
    if (m_pass == Pass::Write)
        m_out += lines.bytes;
    if (m_pass == Pass::Text) {
        const std::size_t at = m_text.text.size();
        m_text.text += lines.text;
        // The run carries no line starts, so they are found again here. With 10 units before it,
        // "ab\nc" has its break at 12 and a line start at 13. beginLine has already recorded the
        // start of the run's first line.
        if (m_form == Form::Document)
            for (std::size_t i = at; i < m_text.text.size(); ++i)
                if (m_text.text[i] == u'\n')
                    m_text.lineStarts.push_back(static_cast<std::int32_t>(i + 1));
    }
    m_size += lines.size;
    m_units += lines.units;
    // beginLine counted the first line of the run: 2 lines and a run of 3 give 3, then 5.
    m_lines += lines.lines - 1;
    m_lastMark = lines.lastMark;
}

// Works after the line was added because its terminator is in neither the output nor the size yet.
void StoredFormWriter::setLastMark(ParagraphMark mark) { m_lastMark = mark; }

// A last mark leaves an empty line after it: "a" marked Par gives "a\n" with starts 0 and 2. The
// text is moved out, so this is called once, at the end.
DocumentText StoredFormWriter::finishText()
{
    if (m_form == Form::Document && m_lines > 0 && m_lastMark != ParagraphMark::None) {
        m_text.text += u'\n';
        m_text.lineStarts.push_back(static_cast<std::int32_t>(m_text.text.size()));
    }
    return std::move(m_text);
}

std::string StoredFormWriter::finish()
{
    // A run ends without its last terminator, which the writer taking it in adds according to
    // lastMark.
    if (m_form == Form::Lines)
        return std::move(m_out);
    Sink out(m_pass == Pass::Write ? &m_out : nullptr, m_size);
    if (m_lines > 0)
        out.append(terminator(m_lastMark));
    out.append("}");
    return std::move(m_out);
}

StoredDocument storedDocument(const std::function<void(StoredFormWriter&)>& write, BuiltAs as)
{
    StoredFormWriter measured(as == BuiltAs::Text ? StoredFormWriter::Pass::MeasureText
                                                  : StoredFormWriter::Pass::Measure);
    // Text that cannot be stored throws here, before room for the document is reserved.
    write(measured);
    StoredDocument document;
    // The size of the stored form, even when only the plain text is built.
    document.size = measured.size();
    document.as = as;
    if (as == BuiltAs::Text) {
        StoredFormWriter writer(StoredFormWriter::Pass::Text, measured.units());
        writer.reserveLines(measured.lines());
        write(writer);
        document.lines = writer.lines();
        document.text = writer.finishText();
        return document;
    }
    StoredFormWriter writer(StoredFormWriter::Pass::Write, measured.size());
    write(writer);
    document.lines = writer.lines();
    document.bytes = writer.finish();
    return document;
}

// Measures and builds as storedDocument does, but with no header, closing brace or last
// terminator, so that addLines can join the run to other lines.
StoredLines storedLines(const std::function<void(StoredFormWriter&)>& write, BuiltAs as)
{
    using Form = StoredFormWriter::Form;
    const bool text = as == BuiltAs::Text;
    StoredFormWriter measured(text ? StoredFormWriter::Pass::MeasureText
                                   : StoredFormWriter::Pass::Measure,
                              0, Form::Lines);
    write(measured);
    StoredFormWriter writer(text ? StoredFormWriter::Pass::Text : StoredFormWriter::Pass::Write,
                            text ? measured.units() : measured.size(), Form::Lines);
    write(writer);
    StoredLines lines;
    lines.lines = writer.lines();
    lines.lastMark = writer.lastMark();
    lines.size = measured.size();
    lines.units = measured.units();
    if (text)
        lines.text = std::move(writer.finishText().text);
    else
        lines.bytes = writer.finish();
    return lines;
}

std::string writeStoredForm(const DocumentLines& lines)
{
    std::size_t textSize = 0;
    // This way makes one pass and estimates: 8 covers the longest terminator (7 bytes), and the
    // eighth added below is for escapes. 1,000 lines of 24 bytes give 32,000 + 4,000 and the
    // header. Text with more escapes still fits, as the string grows.
    for (const auto& line : lines)
        textSize += line.text.size() + 8;
    StoredFormWriter writer(StoredFormWriter::Pass::Write,
                            kHeader.size() + textSize + textSize / 8);
    for (const DocumentLine& line : lines)
        writer.add(line.text, line.mark);
    return writer.finish();
}

} // namespace tvt
