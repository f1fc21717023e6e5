#pragma once

#include "documents/ConsoleRow.h"
#include "documents/DocumentLine.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace tvt {

enum class ConsoleDocument { CvarList, CommandList };

// The five lines that open both console documents: how to enable the console.
inline constexpr auto kConsolePreamble = std::to_array<std::string_view>({
    "How to access console:",
    "On your desktop shortcut to your game, right click on it, goto properties,then enter in target -console ",
    "for example: \"E:\\Tarnwick\\dovivuv.exe\" -console ",
    "It will look like that, then apply it*Note the space before adding -console and to use it ingame use tilde to ",
    "bring the console up.",
});

// Each document's title, framed above and below by a rule of its own length.
std::string_view consoleTitle(ConsoleDocument document);
std::size_t consoleRuleLength(ConsoleDocument document);

// The command list closes with this rule and a count line of its own rows.
inline constexpr std::string_view kCommandListClosingRule = "--------------";
inline constexpr std::string_view kCommandListCountSuffix = " total convars/concommands";

// The command that the game's command list shows but its full listing does not.
ConsoleRow skipIntroCommand();

// The rows each document holds, in order: the cvar list every row of the dump, the command
// list its commands plus the intro-skipping command unless the dump already lists it.
std::vector<ConsoleRow> consoleDocumentRows(ConsoleDocument document,
                                            const std::vector<ConsoleRow>& rows);

// The document's lines: preamble, rule, title, rule, the rows in list order, then an empty
// line (cvar list) or the closing rule and the count line (command list). The rows are put in
// order where they stand, not copied, so a large dump is held once as rows and once as lines.
DocumentLines buildConsoleDocument(ConsoleDocument document, const std::vector<ConsoleRow>& rows);

} // namespace tvt
