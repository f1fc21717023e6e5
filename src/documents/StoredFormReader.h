#pragma once

#include "documents/DocumentLine.h"

#include <string>
#include <string_view>

namespace tvt {

// The lines of a document read back from its RTF text, or what was wrong and where.
struct StoredFormReadResult {
    DocumentLines lines;
    std::string error; // empty when the text was read whole

    bool ok() const { return error.empty(); }
};

// Reads the RTF text of a document into its lines: "\par" and a backslash before LF or CR end a
// line, "\tab" is a TAB, "\\", "\{" and "\}" the plain characters, "\'hh" the Windows-1252
// character of that code, "\uN" the UTF-16 code unit N (the character after it, there for
// readers that cannot show it, is skipped); the lines are UTF-8. Header groups (font and
// colour tables, "\*" destinations) carry no text, other control words are formatting and carry
// none either. Text after the last mark becomes a line marked None. Groups nest to any depth (the
// reader keeps a count, no stack). Unbalanced braces or text that is not RTF give an error naming
// the byte offset.
StoredFormReadResult readStoredForm(std::string_view rtf);

// The same reading straight into the plain text (each mark a line break), with no lines kept
// on the way; returns the error (and leaves text empty), or "" when the text was read whole.
std::string readStoredFormText(std::string_view rtf, std::u16string& text);

} // namespace tvt
