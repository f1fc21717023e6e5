#include "documents/ConsoleRowFormat.h"

#include "documents/ListingNumber.h"
#include "documents/QuotedField.h"

#include <charconv>

namespace tvt {

namespace {

void appendFilled(std::string& out, std::string_view cell, std::size_t width)
{
    out += cell;
    if (cell.size() < width)
        out.append(width - cell.size(), ' ');
}

std::string_view trimTrailingSpaces(std::string_view text)
{
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

// Returns what is wrong with the value cell, or an empty string.
std::string parseValue(std::string_view cell, ConsoleRow& row)
{
    if (cell == kConsoleCommandValue)
        return {};
    std::size_t digits = cell.starts_with('-') ? 1 : 0;
    if (digits == cell.size())
        return cell.empty() ? "the value is empty"
                            : "the value " + quotedField(cell) + " is not a whole number";
    for (std::size_t i = digits; i < cell.size(); ++i)
        if (cell[i] < '0' || cell[i] > '9')
            return "the value " + quotedField(cell) + " is neither a whole number nor \"cmd\"";
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    if (error != std::errc() || end != cell.data() + cell.size())
        return "the value " + quotedField(cell) + " is out of range";
    row.value = std::string(cell);
    return {};
}

std::string parseFlags(std::string_view cell, ConsoleRow& row)
{
    constexpr std::string_view kLead = ", ";
    while (!cell.empty()) {
        if (!cell.starts_with(kLead))
            return "the flags " + quotedField(cell) + " are not written as \", TOKEN\"";
        cell.remove_prefix(kLead.size());
        const std::size_t end = cell.find(kLead);
        const std::string_view token = cell.substr(0, end);
        cell = end == std::string_view::npos ? std::string_view() : cell.substr(end);
        bool known = false;
        for (const ConsoleFlag flag : kConsoleFlagOrder) {
            if (consoleFlagToken(flag) != token)
                continue;
            if (row.flags.has(flag))
                return "the flag " + quotedField(token) + " is given twice";
            row.flags.set(flag);
            known = true;
        }
        if (!known)
            return "unknown flag " + quotedField(token) +
                   " (the flags are \"a\", \"nf\", \"sv\", \"cl\" and \"rep\")";
    }
    return {};
}

} // namespace

std::string formatConsoleFlags(ConsoleFlags flags)
{
    std::string cell;
    for (const ConsoleFlag flag : kConsoleFlagOrder)
        if (flags.has(flag)) {
            cell += ", ";
            cell += consoleFlagToken(flag);
        }
    return cell;
}

std::string formatConsoleRow(const ConsoleRow& row)
{
    std::string line;
    line.reserve(kConsoleNameWidth + kConsoleValueWidth + kConsoleFlagsWidth +
                 3 * kConsoleSeparator.size() + row.description.size());
    appendFilled(line, row.name, kConsoleNameWidth);
    line += kConsoleSeparator;
    appendFilled(line, row.value ? std::string_view(*row.value) : kConsoleCommandValue,
                 kConsoleValueWidth);
    line += kConsoleSeparator;
    appendFilled(line, formatConsoleFlags(row.flags), kConsoleFlagsWidth);
    line += kConsoleSeparator;
    line += row.description;
    return line;
}

ConsoleRowParseResult parseConsoleRow(std::string_view line)
{
    ConsoleRowParseResult result;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto code = static_cast<unsigned char>(line[i]);
        if (code < 32 || code > 126) {
            result.error = "column " + formatListingNumber(i + 1) + ": character code " +
                           std::to_string(code) + " is not printable ASCII";
            return result;
        }
    }

    std::size_t cuts[3] = {};
    std::size_t from = 0;
    for (std::size_t n = 0; n < 3; ++n) {
        cuts[n] = line.find(kConsoleSeparator, from);
        if (cuts[n] == std::string_view::npos) {
            result.error = "too few separators \" : \" (found " + std::to_string(n) +
                           " of 3; a row is name : value : flags : description)";
            return result;
        }
        from = cuts[n] + kConsoleSeparator.size();
    }
    const auto cell = [&](std::size_t n) {
        const std::size_t begin = n == 0 ? 0 : cuts[n - 1] + kConsoleSeparator.size();
        return trimTrailingSpaces(line.substr(begin, cuts[n] - begin));
    };

    const std::string_view name = cell(0);
    if (name.empty())
        result.error = "the name is empty";
    else if (name.find(' ') != std::string_view::npos)
        result.error = "the name " + quotedField(name) + " holds a space";
    if (result.error.empty())
        result.error = parseValue(cell(1), result.row);
    if (result.error.empty())
        result.error = parseFlags(cell(2), result.row);
    if (!result.error.empty())
        return result;
    result.row.name = std::string(name);
    result.row.description = std::string(line.substr(from));
    return result;
}

} // namespace tvt
