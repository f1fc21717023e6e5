#pragma once

#include <string>
#include <vector>

namespace tvt {

// How the paragraph mark that ends a line is written in the stored form.
enum class ParagraphMark {
    Par,         // "\par" (the usual mark)
    BackslashLf, // a backslash followed by a bare LF byte, the control symbol equal to "\par"
    None,        // no mark: only the last line of a document that does not end with one
};

// One line of a reference document: its text (printable 7-bit ASCII and TAB) and its mark.
struct DocumentLine {
    std::string text;
    ParagraphMark mark = ParagraphMark::Par;

    friend bool operator==(const DocumentLine&, const DocumentLine&) = default;
};

using DocumentLines = std::vector<DocumentLine>;

// The document's plain text as a text view holds it: each mark a line break.
std::u16string plainText(const DocumentLines& lines);

} // namespace tvt
