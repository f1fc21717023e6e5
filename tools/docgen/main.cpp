// docgen: builds the program's reference documents in their stored form.
#include "DocgenCommand.h"

#include "platform/ProgramArguments.h"
#include "platform/Utf8Path.h"

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

namespace {

using docgen::DocgenCommand;

std::vector<DocgenCommand> allCommands()
{
    std::vector<DocgenCommand> commands;
    for (const auto& command : docgen::consoleCommands())
        commands.push_back(command);
    for (const auto& command : docgen::listingCommands())
        commands.push_back(command);
    commands.push_back({"build", "build [SOURCE-TREE]",
                        "rebuilds every shipped document under documents/ from documents/source/ "
                        "(SOURCE-TREE is the project folder; by default the current folder)",
                        [](const docgen::Arguments& args, std::ostream& out) {
                            if (args.size() > 1)
                                throw docgen::DocgenError("build takes at most one argument");
                            const std::filesystem::path root = args.empty()
                                                                   ? std::filesystem::current_path()
                                                                   : tvt::pathFromUtf8(args[0]);
                            docgen::buildShippedDocuments(docgen::shippedTreeOf(root), out);
                        }});
    return commands;
}

void printHelp(const std::vector<DocgenCommand>& commands, std::ostream& out)
{
    out << "Usage: docgen COMMAND ARGS...\n\n"
           "Builds the reference documents of Tarnwick Velmora Tool in their stored form (RTF).\n"
           "A document is written whole or not at all; bad input is reported with its file and "
           "line.\n\n"
           "Commands:\n";
    for (const auto& command : commands)
        out << "  docgen " << command.usage << "\n      " << command.summary << "\n";
    out << "  docgen --help\n      shows this text\n"
           "  docgen --version\n      shows the version\n";
}

} // namespace

int main(int argc, char* argv[])
{
    const tvt::Utf8Console console;
#ifndef _WIN32
    // Past a file size limit (ulimit -f) a write fails with "File too large" and is reported as
    // any failed write, instead of ending docgen with no word.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    const std::vector<DocgenCommand> commands = allCommands();
    const std::vector<std::string> given = tvt::programArguments(argc, argv);
    const docgen::Arguments args(given.begin(), given.end());
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        printHelp(commands, args.empty() ? std::cerr : std::cout);
        return args.empty() ? 2 : 0;
    }
    if (args[0] == "--version") {
        std::cout << "docgen (Tarnwick Velmora Tool) " << TVT_VERSION << "\n";
        return 0;
    }
    for (const auto& command : commands) {
        if (command.name != args[0])
            continue;
        // What a command says names the user's files; it reaches the terminal made safe.
        docgen::TerminalSafeBuffer safe(*std::cout.rdbuf());
        std::ostream said(&safe);
        try {
            command.run(docgen::Arguments(args.begin() + 1, args.end()), said);
            said.flush();
            return 0;
        } catch (const std::exception& error) {
            said.flush();
            std::cerr << "docgen " << command.name << ": " << docgen::terminalSafe(error.what())
                      << "\n";
            return 1;
        }
    }
    std::cerr << "docgen: unknown command \"" << docgen::terminalSafe(args[0])
              << "\" (docgen --help lists them)\n";
    return 2;
}
