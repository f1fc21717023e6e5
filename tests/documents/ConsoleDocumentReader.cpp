/*
 * Checks a console document and returns its rows, or one error and no rows. Length and paragraph
 * marks come first, then the heading, then the rows, and last the closing lines, because the
 * expected count depends on the rows already read. Heading and closing lines have fixed places, so
 * whatever lies between them must parse as a row.
 */
#include "documents/ConsoleDocumentReader.h"

#include "documents/ConsoleRowFormat.h"

namespace tvt {

namespace {

std::string lineError(std::size_t index, const std::string& what)
{
    return "line " + std::to_string(index + 1) + ": " + what;
}

} // namespace

ConsoleDocumentReadResult readConsoleDocument(ConsoleDocument document, const DocumentLines& lines)
{
    ConsoleDocumentReadResult result;
    // Clears the rows gathered so far, so a caller never sees part of a document beside an error.
    const auto fail = [&](std::size_t index, const std::string& what) {
        result.rows.clear();
        result.error = lineError(index, what);
        return result;
    };

    const std::size_t head = kConsolePreamble.size() + 3;
    const std::size_t tail = document == ConsoleDocument::CvarList ? 1 : 2;
    // Makes the fixed indexes below valid and keeps the subtraction for the end of the rows from
    // wrapping. Exactly head + tail lines means a document with no rows, which is accepted.
    if (lines.size() < head + tail)
        return fail(lines.size(), "the document ends before its closing lines");
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].mark != ParagraphMark::Par)
            return fail(i, "the line is not ended by \"\\par\"");

    const std::string rule(consoleRuleLength(document), '-');
    for (std::size_t i = 0; i < kConsolePreamble.size(); ++i)
        if (lines[i].text != kConsolePreamble[i])
            return fail(i,
                        "expected the preamble line \"" + std::string(kConsolePreamble[i]) + "\"");
    const std::size_t titleIndex = kConsolePreamble.size() + 1;
    if (lines[titleIndex - 1].text != rule || lines[titleIndex + 1].text != rule)
        return fail(lines[titleIndex - 1].text != rule ? titleIndex - 1 : titleIndex + 1,
                    "expected a rule of " + std::to_string(rule.size()) + " \"-\"");
    if (lines[titleIndex].text != consoleTitle(document))
        return fail(titleIndex,
                    "expected the title \"" + std::string(consoleTitle(document)) + "\"");

    const std::size_t end = lines.size() - tail;
    for (std::size_t i = head; i < end; ++i) {
        ConsoleRowParseResult parsed = parseConsoleRow(lines[i].text);
        if (!parsed.ok())
            return fail(i, parsed.error);
        // Parsing tolerates missing padding, so "_fov : 0 : , cl : ..." gets this far; writing the
        // row out again exposes the difference.
        if (formatConsoleRow(parsed.row) != lines[i].text)
            return fail(i, "the row is not laid out in the console's columns");
        result.rows.push_back(std::move(parsed.row));
    }

    if (document == ConsoleDocument::CvarList) {
        if (!lines[end].text.empty())
            return fail(end, "expected the closing empty line");
    } else {
        if (lines[end].text != kCommandListClosingRule)
            return fail(end, "expected the closing rule \"" + std::string(kCommandListClosingRule) +
                                 "\"");
        // Built from the rows just read and compared as text, so "07" does not pass for 7.
        const std::string count =
            std::to_string(result.rows.size()) + std::string(kCommandListCountSuffix);
        if (lines[end + 1].text != count)
            return fail(end + 1, "expected the count line \"" + count + "\"");
    }
    return result;
}

} // namespace tvt
