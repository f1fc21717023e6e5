#pragma once

#include "documents/DocumentLine.h"
#include "documents/DocumentText.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tvt {

// A line holds what the stored form cannot carry: a control character other than TAB, or bytes
// that are not UTF-8. The message names the line and the column (a byte), both counted from 1.
class UnstorableText : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// A run of lines written apart to be added to a document: in the stored form, or (written by
// Pass::Text) as the text they read as; sized in both.
struct StoredLines {
    std::string bytes;
    std::u16string text;
    std::uint64_t size = 0;  // in the stored form
    std::uint64_t units = 0; // of the text, in UTF-16 code units
    std::size_t lines = 0;
    ParagraphMark lastMark = ParagraphMark::Par;
};

// Writes lines in the stored form of every reference document, byte for byte:
//   {\rtf1\ansi\deff0\deftab720{\fonttbl...}} CR LF
//   {\colortbl\red0\green0\blue0;} CR LF
//   \deflang1033\pard\plain\f0\fs17 <line 1> CR LF
//   \par <line 2> CR LF  ...
//   \par }
// with "\\", "\{", "\}" and "\tab " inside a line's text, which is UTF-8: a character of
// Windows-1252 beyond ASCII is written "\'hh", any other one as its UTF-16 code units "\uN?".
// A line marked BackslashLf is followed by a backslash and a bare LF in place of CR LF and the
// next "\par ".
//
// Lines are added one at a time, so a large document is never held twice (as lines and as its
// stored form). A writer that only measures counts the bytes without keeping them: a document
// measured first is then written into a buffer of exactly its size.
//
// Pass::Text writes, in place of the stored form, the text that a reader of it gives (each line
// as UTF-16, one line break for each mark, tabs as tabs), with its line starts, into a text sized
// once by a measure: a document built for a window is never stored and read back. Sizes, limits
// and faults are still those of the stored form, so a document is refused the same either way.
//
// A writer of Form::Lines writes a run of lines apart (on a thread of its own) to be placed
// whole in a document after its first line (addLines): no header, no closing brace, and no
// mark after its last line, which the document writes when a line follows.
class StoredFormWriter {
public:
    // Measure counts the stored bytes without keeping them; MeasureText counts the text's code
    // units too, for a Text pass to follow (a measure for the stored form reads no line twice).
    enum class Pass { Measure, MeasureText, Write, Text };
    enum class Form { Document, Lines };
    // reserve: the bytes (for Pass::Text, the code units) to make room for at once (a measured
    // size, or units()).
    explicit StoredFormWriter(Pass pass = Pass::Write, std::uint64_t reserve = 0,
                              Form form = Form::Document);

    // Throws UnstorableText for a character that cannot be stored, or when the line before was
    // marked None.
    void add(std::string_view text, ParagraphMark mark = ParagraphMark::Par);
    // Adds a line whose stored size is known (storedSize of it, or of its pieces added up): a
    // writer that only measures counts it without reading the text again.
    void addMeasured(std::string_view text, std::uint64_t size,
                     ParagraphMark mark = ParagraphMark::Par);
    // The bytes text takes in the stored form, or nullopt for text it cannot hold. Text cut
    // between characters measures as its pieces added up.
    static std::optional<std::uint64_t> storedSize(std::string_view text);

    // Adds a run of lines written apart, as if each were added here; a document's first line
    // is added before it.
    void addLines(const StoredLines& lines);

    // Changes the mark of the line added last (an empty line placed after it can ask for a
    // backslash pair).
    void setLastMark(ParagraphMark mark);

    // The bytes of the document were it to end here, its closing brace included (of a run of
    // lines, its bytes).
    std::uint64_t size() const
    {
        return m_form == Form::Lines ? m_size : m_size + terminatorSize() + 1;
    }
    std::size_t lines() const { return m_lines; }
    // The UTF-16 code units of the text were the document to end here (counted by MeasureText
    // and Text).
    std::uint64_t units() const;
    // Room for the line starts of this many lines, with Pass::Text.
    void reserveLines(std::size_t lines) { m_text.lineStarts.reserve(lines + 1); }

    // The document (or run of lines), once all its lines are in; "" for a writer that only
    // measured.
    std::string finish();
    ParagraphMark lastMark() const { return m_lastMark; }
    // The text written by Pass::Text, once all its lines are in.
    DocumentText finishText();

private:
    void beginLine(ParagraphMark mark);
    std::size_t terminatorSize() const;

    bool countsText() const { return m_pass == Pass::MeasureText || m_pass == Pass::Text; }
    // The code units of a line whose stored size the line's own bytes did not give (not plain
    // ASCII, or given by addMeasured), counted, and with Pass::Text written.
    void addText(std::string_view text);
    void addAsciiText(std::string_view text);

    Pass m_pass;
    Form m_form;
    std::string m_out;
    DocumentText m_text;       // with Pass::Text
    std::uint64_t m_units = 0; // of the text so far, without the last line's break
    std::uint64_t m_size = 0;  // of the document so far, without the last line's mark
    std::size_t m_lines = 0;
    ParagraphMark m_lastMark = ParagraphMark::Par;
};

// What a document is built as: its stored form (what docgen writes), or the text that form
// reads as (what a window shows), sized and refused the same either way.
enum class BuiltAs { StoredForm, Text };

// A document in its stored form, or built as the text it reads as (BuiltAs::Text), and the
// number of its lines.
struct StoredDocument {
    std::string bytes;
    DocumentText text;
    std::size_t lines = 0;
    std::uint64_t size = 0; // of the stored form, whichever it was built as
    BuiltAs as = BuiltAs::StoredForm;
};

// The stored form of the lines that write adds to the writer it is given. write runs twice
// and adds the same lines both times: once to measure them, then to write them into a buffer of
// their size; whatever it throws (UnstorableText, or a refusal of its own) comes in the first
// run, before anything large is made.
StoredDocument storedDocument(const std::function<void(StoredFormWriter&)>& write,
                              BuiltAs as = BuiltAs::StoredForm);
// The same for a run of lines to be added to a document (StoredFormWriter::addLines).
StoredLines storedLines(const std::function<void(StoredFormWriter&)>& write,
                        BuiltAs as = BuiltAs::StoredForm);

// The stored form of lines. Throws UnstorableText for a character that cannot be stored, or a
// None mark not on the last line.
std::string writeStoredForm(const DocumentLines& lines);

} // namespace tvt
