#include "documents/ConsoleDocumentBuilder.h"

#include "documents/ConsoleOrder.h"
#include "documents/ConsoleRowFormat.h"

#include <algorithm>
#include <string>

namespace tvt {

std::string_view consoleTitle(ConsoleDocument document)
{
    return document == ConsoleDocument::CvarList ? "cvar list" : "cmdlist";
}

std::size_t consoleRuleLength(ConsoleDocument document)
{
    return document == ConsoleDocument::CvarList ? 113 : 119;
}

ConsoleRow skipIntroCommand() { return {"vskip_intro", std::nullopt, {}, "Skips the Intro Scene"}; }

std::vector<ConsoleRow> consoleDocumentRows(ConsoleDocument document, std::vector<ConsoleRow> rows)
{
    if (document == ConsoleDocument::CommandList) {
        std::erase_if(rows, [](const ConsoleRow& row) { return !row.isCommand(); });
        const ConsoleRow extra = skipIntroCommand();
        const bool listed = std::any_of(rows.begin(), rows.end(), [&](const ConsoleRow& row) {
            return row.name == extra.name;
        });
        if (!listed)
            rows.push_back(extra);
    }
    sortConsoleRows(rows);
    return rows;
}

DocumentLines buildConsoleDocument(ConsoleDocument document, std::vector<ConsoleRow> rows)
{
    rows = consoleDocumentRows(document, std::move(rows));
    const std::string rule(consoleRuleLength(document), '-');

    DocumentLines lines;
    lines.reserve(kConsolePreamble.size() + rows.size() + 5);
    for (const std::string_view line : kConsolePreamble)
        lines.push_back({std::string(line)});
    lines.push_back({rule});
    lines.push_back({std::string(consoleTitle(document))});
    lines.push_back({rule});
    for (const ConsoleRow& row : rows)
        lines.push_back({formatConsoleRow(row)});
    if (document == ConsoleDocument::CvarList) {
        lines.push_back({""});
    } else {
        lines.push_back({std::string(kCommandListClosingRule)});
        lines.push_back({std::to_string(rows.size()) + std::string(kCommandListCountSuffix)});
    }
    return lines;
}

} // namespace tvt
