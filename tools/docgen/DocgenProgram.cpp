#include "DocgenProgram.h"

#include "BuildCommand.h"
#include "ConsoleCommand.h"
#include "DocgenError.h"
#include "GameCommand.h"
#include "ListingCommand.h"
#include "PackCommand.h"
#include "PackListingCommand.h"
#include "ScanCommand.h"
#include "TerminalText.h"

#include <array>
#include <exception>
#include <ostream>
#include <string>

namespace docgen {

namespace {

constexpr int kDone = 0;
// A command that cannot go on, whether for its input, its output or its own command line.
constexpr int kFailed = 1;
// No command to run: none given, or one docgen does not know.
constexpr int kMisused = 2;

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
    static const std::array<const DocgenCommand*, 7> commands = {
        &consoleCommand(),     &scanCommand(), &listingCommand(), &packCommand(),
        &packListingCommand(), &gameCommand(), &buildCommand()};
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
        int status = kDone;
        std::string failure;
        try {
            runCommand(*command, Arguments(args.begin() + 1, args.end()), said);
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
