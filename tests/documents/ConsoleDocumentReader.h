#pragma once

#include "documents/ConsoleDocumentBuilder.h"
#include "documents/ConsoleRow.h"
#include "documents/DocumentLine.h"

#include <string>
#include <vector>

namespace tvt {

// The rows of a console document read back from its lines, or the first line that breaks the
// document's layout and what is wrong with it.
struct ConsoleDocumentReadResult {
    std::vector<ConsoleRow> rows;
    std::string error; // names the line, counted from 1; empty when the document was read whole

    bool ok() const { return error.empty(); }
};

// Checks the layout that buildConsoleDocument writes (preamble, rules, title, closing lines,
// the count line against the number of rows, every paragraph mark "\par") and reads each row
// back; a row must be laid out exactly as formatConsoleRow writes it.
ConsoleDocumentReadResult readConsoleDocument(ConsoleDocument document, const DocumentLines& lines);

} // namespace tvt
