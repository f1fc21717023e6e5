#include "DocgenProgram.h"

#include "BuildCommand.h"
#include "ConsoleCommand.h"
#include "DocgenError.h"
#include "GameCommand.h"
#include "ListingCommand.h"
#include "OverridesCommand.h"
#include "PackCommand.h"
#include "PackListingCommand.h"
#include "ScanCommand.h"
#include "TerminalText.h"
#include "WhereCommand.h"

#include <array>
#include <cstddef>
#include <exception>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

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

void printHelp(std::ostream& out)
{
    out << "Usage: docgen COMMAND ARGS...\n\n"
           "Builds the reference documents of Tarnwick Velmora Tool in their stored form (RTF).\n"
           "A document is written whole or not at all; "
           "bad input is reported with its file and line.\n\n"
           "Commands:\n";
    for (const DocgenCommand* command : docgenCommands())
        out << "  docgen " << usageOf(*command) << "\n      " << command->summary << "\n";
    out << "  docgen --help\n      shows this text\n"
           "  docgen --version\n      shows the version\n";
}

} // namespace

std::span<const DocgenCommand* const> docgenCommands()
{
    static const std::array<const DocgenCommand*, 9> commands = {
        &consoleCommand(), &scanCommand(),        &listingCommand(),
        &packCommand(),    &packListingCommand(), &gameCommand(),
        &whereCommand(),   &overridesCommand(),   &buildCommand()};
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
    err << "docgen: unknown command \"" << terminalSafe(args[0])
        << "\" (docgen --help lists them)\n";
    return kMisused;
}

} // namespace docgen
