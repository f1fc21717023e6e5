#include "documents/ConsoleDump.h"

#include "documents/ConsoleRowFormat.h"
#include "documents/ListingNumber.h"
#include "documents/QuotedField.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>

namespace tvt {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kTitles[] = {"cvar list", "cmdlist"};
constexpr std::string_view kCountTail = " total convars/concommands";
constexpr std::string_view kWhatToDo =
    "run cvarlist in the game's console and save its whole output";

enum class LineKind { Empty, Title, Rule, Count, Other };

// Where the reading stands: before the first row, among the rows, in the rule lines after
// them, or past the count line.
enum class Part { Head, Rows, Tail, Closed };

// Takes the first line off text, without its LF or CR LF.
std::string_view takeLine(std::string_view& text)
{
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    return line;
}

// A line without the blanks the console may print around a framing line.
std::string_view trimBlanks(std::string_view line)
{
    const std::size_t end = line.find_last_not_of(" \t\r");
    if (end == std::string_view::npos)
        return {};
    const std::size_t begin = line.find_first_not_of(" \t"); // at most end
    return line.substr(begin, end + 1 - begin);
}

bool isCountLine(std::string_view trimmed)
{
    const std::size_t digits = trimmed.find_first_not_of("0123456789");
    return digits > 0 && digits != std::string_view::npos && trimmed.substr(digits) == kCountTail;
}

LineKind lineKind(std::string_view trimmed)
{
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

// The number a count line gives, or none when it passes 64 bits.
std::optional<std::uint64_t> countOf(std::string_view countLine)
{
    const std::string_view digits = countLine.substr(0, countLine.size() - kCountTail.size());
    std::uint64_t count = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return count;
}

bool isRow(std::string_view line)
{
    return line.size() <= kLongestDumpLine && parseConsoleRow(line).ok();
}

bool holdsRow(std::string_view text)
{
    while (!text.empty())
        if (isRow(takeLine(text)))
            return true;
    return false;
}

} // namespace

ConsoleDumpReadResult readConsoleDump(std::string_view text)
{
    ConsoleDumpReadResult result;
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());

    std::string_view rest = text; // the lines after the one being read
    std::string_view line;        // the one being read
    std::size_t lineNumber = 0;
    const auto refuse = [&](std::size_t at, std::string error) {
        result.errorLine = at;
        result.error = std::move(error);
        result.rows.clear();
        return result;
    };
    // Refuses the dump at a line; but a text in which no line is a row is not a listing that
    // went wrong at its first line, it is the output of some other command, and is told so.
    const auto fail = [&](std::size_t at, std::string error) {
        if (result.rows.empty() && !isRow(line) && !holdsRow(rest))
            return refuse(
                lineNumber,
                "not a cvarlist or cmdlist output: no line is a console row (name : value : flags : description), this one reads " +
                    quotedField(line) + "; " + std::string(kWhatToDo));
        return refuse(at, std::move(error));
    };

    Part part = Part::Head;
    bool framed = false;        // a framing line was read
    std::size_t firstEmpty = 0; // the first of the empty lines read last, if any
    std::size_t tailLine = 0;   // the first rule line after a row
    std::string_view countLine; // without its blanks
    std::size_t countLineNumber = 0;
    while (!rest.empty()) {
        line = takeLine(rest);
        ++lineNumber;
        if (line.size() > kLongestDumpLine)
            return fail(lineNumber, "the line is " + formatListingNumber(line.size()) +
                                        " bytes long; no line of the console's listing passes " +
                                        formatListingNumber(kLongestDumpLine));

        const std::string_view trimmed = trimBlanks(line);
        const LineKind kind = lineKind(trimmed);
        if (kind == LineKind::Empty) {
            if (firstEmpty == 0)
                firstEmpty = lineNumber;
            continue;
        }
        if (kind != LineKind::Other)
            framed = true;
        if (part == Part::Closed) {
            if (kind == LineKind::Other && isRow(line))
                return fail(
                    countLineNumber,
                    "the count line stands before a row; it may stand only after the last row");
            return fail(lineNumber, "only empty lines may follow the count line (line " +
                                        formatListingNumber(countLineNumber) + ")");
        }
        if (firstEmpty != 0)
            return fail(firstEmpty, "an empty line is not a row");
        switch (kind) {
        case LineKind::Empty: break;
        case LineKind::Title:
            if (lineNumber != 1)
                return fail(lineNumber, "the title " + quotedField(trimmed) +
                                            " may stand only on the first line");
            break;
        case LineKind::Rule:
            if (part == Part::Rows) {
                part = Part::Tail;
                tailLine = lineNumber;
            }
            break;
        case LineKind::Count:
            part = Part::Closed;
            countLine = trimmed;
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
        return refuse(
            1, std::string(
                   framed ? "the dump holds no rows, only the console's title, rule and count lines"
                          : "the dump holds no rows") +
                   "; " + std::string(kWhatToDo));
    if (countLineNumber != 0) {
        const std::optional<std::uint64_t> count = countOf(countLine);
        if (count != result.rows.size())
            return refuse(
                countLineNumber,
                "the count line (line " + formatListingNumber(countLineNumber) + ", " +
                    quotedField(countLine) + ") says " +
                    (count ? formatListingNumber(*count)
                           : "more than " +
                                 formatListingNumber(std::numeric_limits<std::uint64_t>::max())) +
                    " rows, but the dump holds " + formatListingNumber(result.rows.size()) +
                    "; copy the whole listing again, or delete the count line to keep the rows as they are");
        result.counted = true;
    }
    return result;
}

} // namespace tvt
