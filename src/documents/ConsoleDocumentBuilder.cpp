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

namespace {

// The rows a document lists, in its order, pointing into rows or at extra (the intro-skipping
// command, which the command list holds unless the dump lists it).
std::vector<const ConsoleRow*>
listedRows(ConsoleDocument document, const std::vector<ConsoleRow>& rows, const ConsoleRow& extra)
{
    const bool commandsOnly = document == ConsoleDocument::CommandList;
    std::vector<const ConsoleRow*> listed;
    listed.reserve(rows.size() + 1);
    bool extraListed = false;
    for (const ConsoleRow& row : rows) {
        if (commandsOnly && !row.isCommand())
            continue;
        extraListed = extraListed || row.name == extra.name;
        listed.push_back(&row);
    }
    if (commandsOnly && !extraListed)
        listed.push_back(&extra);
    // Stable, as sortConsoleRows is: a name the console lists twice stays as it was listed.
    std::stable_sort(listed.begin(), listed.end(), [](const ConsoleRow* a, const ConsoleRow* b) {
        return consoleNameLess(a->name, b->name);
    });
    return listed;
}

} // namespace

std::vector<ConsoleRow> consoleDocumentRows(ConsoleDocument document,
                                            const std::vector<ConsoleRow>& rows)
{
    const ConsoleRow extra = skipIntroCommand();
    std::vector<ConsoleRow> listed;
    for (const ConsoleRow* row : listedRows(document, rows, extra))
        listed.push_back(*row);
    return listed;
}

DocumentLines buildConsoleDocument(ConsoleDocument document, const std::vector<ConsoleRow>& rows)
{
    const ConsoleRow extra = skipIntroCommand();
    const std::vector<const ConsoleRow*> listed = listedRows(document, rows, extra);
    const std::string rule(consoleRuleLength(document), '-');

    DocumentLines lines;
    lines.reserve(kConsolePreamble.size() + listed.size() + 5);
    for (const std::string_view line : kConsolePreamble)
        lines.push_back({std::string(line)});
    lines.push_back({rule});
    lines.push_back({std::string(consoleTitle(document))});
    lines.push_back({rule});
    for (const ConsoleRow* row : listed)
        lines.push_back({formatConsoleRow(*row)});
    if (document == ConsoleDocument::CvarList) {
        lines.push_back({""});
    } else {
        lines.push_back({std::string(kCommandListClosingRule)});
        lines.push_back({std::to_string(listed.size()) + std::string(kCommandListCountSuffix)});
    }
    return lines;
}

} // namespace tvt
