#pragma once

#include "documents/GameDocuments.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tvt {

// What the program is asked to do on its command line. Without arguments it runs as it always
// does, reading no file; everything here is beside that. An argument it cannot use never stops
// it: it starts as without that argument, which is noted in ignored.
struct CommandLine {
    enum class Action {
        Run,
        ShowHelp,    // --help: the usage, printed, and nothing else
        ShowVersion, // --version
    };
    Action action = Action::Run;
    std::optional<std::filesystem::path> documents; // --documents FOLDER
    // GAME_FOLDER (a folder dropped on the program) or --game GAME_FOLDER, with --console DUMP.
    std::optional<GameInput> game;
    // One line for each argument left out: what it was and why ("notes.txt: not a folder").
    std::vector<std::string> ignored;
};

using IsFolder = std::function<bool(const std::filesystem::path&)>;

// The arguments after the program's name, UTF-8, as the system gave them. Qt's own options
// (-platform NAME, -style NAME, ...) are left to Qt. isFolder tells a game folder dropped on
// the program from a file dropped on it.
CommandLine parseCommandLine(std::span<const std::string> arguments, const IsFolder& isFolder);

std::string usageText();
std::string versionText();

// The one message shown at start when some of a user's documents could not be shown.
std::u16string documentProblemsMessage(const std::vector<std::string>& problems);

// The one message shown when some documents could not be built from the user's game.
std::u16string gameProblemsMessage(const std::vector<GameDocuments::Problem>& problems);

} // namespace tvt
