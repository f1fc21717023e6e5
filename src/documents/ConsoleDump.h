#pragma once

#include "documents/ConsoleRow.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tvt {

// The rows of a console dump, or the line at fault and what is wrong with it.
struct ConsoleDumpReadResult {
    std::vector<ConsoleRow> rows;
    std::size_t errorLine = 0; // counted from 1; 0 when the dump was read whole
    std::string error;
    bool counted = false; // a count line confirmed the rows

    bool ok() const { return error.empty(); }
};

// The longest line a dump may hold: far above any row the console prints (its longest are a few
// hundred bytes), so that a damaged file is refused at once rather than built into a document.
inline constexpr std::size_t kLongestDumpLine = 64 * 1024; // bytes

// Reads a console dump: one row per line in the console's row layout, lines ended by LF or
// CR LF, in any order. The console's listing may be pasted whole, as it prints it: a UTF-8
// byte order mark at the start is skipped, and so are its framing lines where it prints them:
//
//   cvar list                         the title ("cvar list" or "cmdlist"), as the first line
//   ---------                         rule lines (dashes only), before the first row
//   rows...
//   ---------                         rule lines, after the last row
//   2190 total convars/concommands    the count line, last
//
// and the empty lines that end the file. A framing line may carry spaces and tabs before it and
// spaces, tabs or CRs after it, as the console pads its count, but nothing else; anywhere else
// (a rule between rows, a title below the first line, anything but empty lines after the count
// line) it is an error naming its line, as is an empty line that more text follows. A count
// line whose number is not the number of rows is refused, naming the line and both numbers,
// since a listing cut short would otherwise lose its last rows unseen; one that agrees sets
// counted. A dump without a count line is read all the same, with counted false.
//
// A dump without a single row is refused, since building from it would empty both lists; a
// text with lines but no row among them is taken for the output of some other command and
// refused as not a cvarlist or cmdlist output. A line longer than kLongestDumpLine is refused
// before it is read. Every message quotes the input through quotedField, so it stays short
// whatever the dump holds, and the work is linear in the dump's size. Line numbers count every
// line of the text, skipped ones included.
ConsoleDumpReadResult readConsoleDump(std::string_view text);

} // namespace tvt
