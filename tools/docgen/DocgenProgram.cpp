#include "DocgenProgram.h"

#include "BuildCommand.h"
#include "ConsoleCommand.h"
#include "DocgenError.h"
#include "GameCommand.h"
#include "HelpText.h"
#include "ListingCommand.h"
#include "OverridesCommand.h"
#include "PackCommand.h"
#include "PackListingCommand.h"
#include "ScanCommand.h"
#include "TerminalText.h"
#include "WhereCommand.h"

#include "documents/QuotedField.h"

#include <array>
#include <cstddef>
#include <exception>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace docgen {

namespace {

constexpr int kDone = 0;
// A command that cannot go on, whether for its input, its output or its own command line.
constexpr int kFailed = 1;
// No command to run: none given, or one docgen does not know.
constexpr int kMisused = 2;

// A table made terminalSafe but for its tabs (a field shows a tab of its own as \x09).
void writeTable(std::string_view table, std::ostream& out)
{
    for (std::size_t at = 0;;) {
        const std::size_t tab = table.find('\t', at);
        out << terminalSafe(table.substr(at, tab == std::string_view::npos ? tab : tab - at));
        if (tab == std::string_view::npos)
            return;
        out << '\t';
        at = tab + 1;
    }
}

// The commands of docgen as --help lists them, under their headings.
struct CommandGroup {
    std::string_view heading;
    std::span<const DocgenCommand* const> commands;
};

std::span<const CommandGroup> commandGroups()
{
    // docgen game first: what a user runs on their own game.
    static const std::array<const DocgenCommand*, 4> ownGame = {
        &gameCommand(), &whereCommand(), &overridesCommand(), &consoleCommand()};
    // Then what builds the documents the program ships, from documents/source/.
    static const std::array<const DocgenCommand*, 5> shipped = {
        &buildCommand(), &scanCommand(), &listingCommand(), &packCommand(), &packListingCommand()};
    static const std::array<CommandGroup, 2> groups = {{
        {"Commands for a game of your own:", ownGame},
        {"Commands that build the documents the program ships:", shipped},
    }};
    return groups;
}

// A command of --help: its usage (broken under its first argument when it is long), then what
// it does, indented below it.
void printCommand(std::string_view usage, std::string_view summary, std::ostream& out)
{
    const std::size_t firstArgument = usage.find(' ', usage.find(' ') + 1);
    const std::size_t under = firstArgument == std::string_view::npos ? 4 : firstArgument + 3;
    out << wrappedText(usage, "  ", std::string(under, ' '))
        << wrappedText(summary, "      ", "      ");
}

void printHelp(std::ostream& out)
{
    out << "Usage: docgen COMMAND ARGS...\n\n"
        << wrappedText("Builds the reference documents of Tarnwick Velmora Tool in their stored "
                       "form (RTF): straight from a game of your own, or from the sources the "
                       "program ships. A document is written whole or not at all; bad input is "
                       "reported with its file and line.",
                       "", "");
    for (const CommandGroup& group : commandGroups()) {
        out << "\n" << group.heading << "\n";
        for (const DocgenCommand* command : group.commands)
            printCommand("docgen " + usageOf(*command), command->summary, out);
    }
    out << "\nOther commands:\n";
    printCommand("docgen --help", "shows this text", out);
    printCommand("docgen --version", "shows the version", out);

    const std::string game = platformPath("games/my-game");
    out << "\nExamples:\n";
    printCommand("docgen game " + game + " my-documents --console my-dump.txt",
                 "writes the five documents of the game in " + game +
                     " into the folder my-documents, the cvar and the command list from "
                     "my-dump.txt, the output of the game console's cvarlist saved to a file",
                 out);
    printCommand("docgen where " + game + " tremere_f",
                 "prints every copy of each file of that game with tremere_f in its path, and "
                 "which copy the game gets",
                 out);
}

} // namespace

std::span<const DocgenCommand* const> docgenCommands()
{
    static const std::vector<const DocgenCommand*> commands = [] {
        std::vector<const DocgenCommand*> all;
        for (const CommandGroup& group : commandGroups())
            all.insert(all.end(), group.commands.begin(), group.commands.end());
        return all;
    }();
    return commands;
}

int runDocgen(const Arguments& args, std::ostream& out, std::ostream& err)
{
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        printHelp(args.empty() ? err : out);
        return args.empty() ? kMisused : kDone;
    }
    if (args[0] == "--version") {
        out << "docgen (Tarnwick Velmora Tool) " << TVT_VERSION << "\n";
        return kDone;
    }
    for (const DocgenCommand* command : docgenCommands()) {
        if (command->name != args[0])
            continue;
        // What a command says names the user's files; it reaches the terminal made safe.
        TerminalSafeBuffer safe(*out.rdbuf());
        std::ostream said(&safe);
        std::ostringstream table;
        const bool tabular = command->output == DocgenCommand::Output::Table;
        int status = kDone;
        std::string failure;
        try {
            runCommand(*command, Arguments(args.begin() + 1, args.end()),
                       tabular ? static_cast<std::ostream&>(table) : said);
            if (tabular) {
                writeTable(table.view(), out);
                // The table is what the command gives: one cut short (a full disk) is a failure.
                if (!out.flush())
                    throw DocgenError("the table could not be written whole to the output");
            }
        } catch (const std::exception& error) {
            status = kFailed;
            failure = error.what();
        }
        said.flush();
        if (status != kDone)
            err << "docgen " << command->name << ": " << terminalSafe(failure) << "\n";
        return status;
    }
    err << "docgen: unknown command " << tvt::quotedField(args[0])
        << " (docgen --help lists them)\n";
    return kMisused;
}

} // namespace docgen
