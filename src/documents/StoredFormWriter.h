#pragma once

#include "documents/DocumentLine.h"

#include <stdexcept>
#include <string>

namespace tvt {

// A line holds what the stored form cannot carry: a control character other than TAB, or bytes
// that are not UTF-8. The message names the line and the column (a byte), both counted from 1.
class UnstorableText : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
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
// Throws UnstorableText for a character that cannot be stored, or a None mark not on the last line.
std::string writeStoredForm(const DocumentLines& lines);

} // namespace tvt
