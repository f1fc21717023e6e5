#include "documents/ConsoleDump.h"

#include "documents/ConsoleRowFormat.h"

namespace tvt {

ConsoleDumpReadResult readConsoleDump(std::string_view text)
{
    ConsoleDumpReadResult result;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);

        ConsoleRowParseResult parsed = parseConsoleRow(line);
        if (!parsed.ok()) {
            result.errorLine = lineNumber;
            result.error = line.empty() ? "an empty line is not a row" : std::move(parsed.error);
            result.rows.clear();
            return result;
        }
        result.rows.push_back(std::move(parsed.row));
    }
    if (result.rows.empty()) {
        result.errorLine = 1;
        result.error = "the dump holds no rows";
    }
    return result;
}

} // namespace tvt
