#pragma once

#include "documents/DocumentLine.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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
// Runs of plain bytes are widened a run at a time. The text is sized once, for as many
// characters as the stored form has bytes (no byte gives more than one character), and never
// copied: what it does not fill stays reserved and untouched.
std::string readStoredFormText(std::string_view rtf, std::u16string& text);

// The same, with where the lines of the text start (0, and the position after each line break),
// found as it is read; both are left empty on an error.
std::string readStoredFormText(std::string_view rtf, std::u16string& text,
                               std::vector<std::int32_t>& lineStarts);

// Where the bytes of a stored form come from as they are read: it puts up to room bytes at into
// and returns how many it put there, 0 once there are no more. It may throw, which ends the
// reading (the text is then not whole).
using StoredFormBlocks = std::function<std::size_t(char* into, std::size_t room)>;

// The same reading, of bytes taken from blocks as the reading needs them (a file decoded as it is
// read), so that the reader holds no more of them than a block of 64 KiB; expectedBytes (the
// file's size) sizes the text once. It stops at the first error, or else at the end of the bytes,
// having checked what follows the closing brace.
std::string readStoredFormText(const StoredFormBlocks& blocks, std::uint64_t expectedBytes,
                               std::u16string& text, std::vector<std::int32_t>& lineStarts);

} // namespace tvt
