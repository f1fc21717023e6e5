#include "documents/ConsoleDump.h"

#include "documents/ConsoleRowFormat.h"

#include <charconv>
#include <cstdint>

namespace tvt {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kTitles[] = {"cvar list", "cmdlist"};
constexpr std::string_view kCountTail = " total convars/concommands";

enum class LineKind { Empty, Title, Rule, Count, Other };

// Where the reading stands: before the first row, among the rows, in the rule lines after
// them, or past the count line.
enum class Part { Head, Rows, Tail, Closed };

std::string_view trimTrailingBlanks(std::string_view line)
{
    const std::size_t end = line.find_last_not_of(" \t\r");
    return end == std::string_view::npos ? std::string_view() : line.substr(0, end + 1);
}

bool isCountLine(std::string_view line)
{
    const std::size_t digits = line.find_first_not_of("0123456789");
    return digits > 0 && digits != std::string_view::npos && line.substr(digits) == kCountTail;
}

LineKind lineKind(std::string_view line)
{
    const std::string_view trimmed = trimTrailingBlanks(line);
    if (trimmed.empty())
        return LineKind::Empty;
    for (const std::string_view title : kTitles)
        if (trimmed == title)
            return LineKind::Title;
    if (trimmed.find_first_not_of('-') == std::string_view::npos)
        return LineKind::Rule;
    if (isCountLine(trimmed))
        return LineKind::Count;
    return LineKind::Other;
}

// Whether the count line's digits give the number of rows (false when they pass 64 bits).
bool countIs(std::string_view digits, std::uint64_t rows)
{
    std::uint64_t count = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    return error == std::errc() && end == digits.data() + digits.size() && count == rows;
}

} // namespace

ConsoleDumpReadResult readConsoleDump(std::string_view text)
{
    ConsoleDumpReadResult result;
    const auto fail = [&](std::size_t line, std::string error) {
        result.errorLine = line;
        result.error = std::move(error);
        result.rows.clear();
        return result;
    };
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());

    Part part = Part::Head;
    bool framed = false;          // a framing line was read
    std::size_t firstEmpty = 0;   // the first of the empty lines read last, if any
    std::size_t tailLine = 0;     // the first rule line after a row
    std::string_view countDigits; // the count line's number, as the dump writes it
    std::size_t countLineNumber = 0;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);

        const LineKind kind = lineKind(line);
        if (kind == LineKind::Empty) {
            if (firstEmpty == 0)
                firstEmpty = lineNumber;
            continue;
        }
        if (kind != LineKind::Other)
            framed = true;
        if (part == Part::Closed) {
            if (kind == LineKind::Other && parseConsoleRow(line).ok())
                return fail(
                    countLineNumber,
                    "the count line stands before a row; it may stand only after the last row");
            return fail(lineNumber, "only empty lines may follow the count line (line " +
                                        std::to_string(countLineNumber) + ")");
        }
        if (firstEmpty != 0)
            return fail(firstEmpty, "an empty line is not a row");
        switch (kind) {
        case LineKind::Empty: break;
        case LineKind::Title:
            if (lineNumber != 1)
                return fail(lineNumber, "the title \"" + std::string(trimTrailingBlanks(line)) +
                                            "\" may stand only on the first line");
            break;
        case LineKind::Rule:
            if (part == Part::Rows) {
                part = Part::Tail;
                tailLine = lineNumber;
            }
            break;
        case LineKind::Count:
            part = Part::Closed;
            countDigits = line.substr(0, line.find(' '));
            countLineNumber = lineNumber;
            break;
        case LineKind::Other: {
            ConsoleRowParseResult parsed = parseConsoleRow(line);
            if (!parsed.ok())
                return fail(lineNumber, std::move(parsed.error));
            if (part == Part::Tail)
                return fail(
                    tailLine,
                    "a rule line stands between rows; rule lines may stand only before the first row and after the last");
            part = Part::Rows;
            result.rows.push_back(std::move(parsed.row));
            break;
        }
        }
    }
    if (result.rows.empty())
        return fail(
            1, framed ? "the dump holds no rows, only the console's title, rule and count lines"
                      : "the dump holds no rows");
    if (countLineNumber != 0 && !countIs(countDigits, result.rows.size()))
        return fail(
            countLineNumber,
            "the count line says " + std::string(countDigits) + " rows, but the dump holds " +
                std::to_string(result.rows.size()) +
                "; copy the whole listing again, or delete the count line to keep the rows as they are");
    return result;
}

} // namespace tvt
