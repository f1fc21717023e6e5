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
// it: it starts as without that argument, which is noted in ignored and said on screen.
//
// The documents shown are layered: the built-in ones, over them those of --documents FOLDER,
// and over those the ones the game gives (its listings with a game folder, its console lists
// with a dump), so each document comes from the last of these that has it.
struct CommandLine {
    enum class Action {
        Run,
        ShowHelp,    // --help: the usage, printed, and nothing else
        ShowVersion, // --version
    };
    Action action = Action::Run;
    std::optional<std::filesystem::path> documents; // --documents FOLDER
    // GAME_FOLDER (a folder dropped on the program) or --game GAME_FOLDER, and DUMP (a file
    // dropped on it) or --console DUMP; either alone too (an empty folder: the console lists
    // only).
    std::optional<GameInput> game;
    // One line for each argument left out: what it was, quoted, and why ("\"notes\": no such
    // file or folder").
    std::vector<std::string> ignored;
};

enum class PathKind { Missing, Folder, File };
using PathKindOf = std::function<PathKind(const std::filesystem::path&)>;

// What a path names on this system (a link followed).
PathKind pathKindOf(const std::filesystem::path& path);

// The arguments after the program's name, UTF-8, as the system gave them. Qt's own options
// (-platform NAME, -style NAME, ...) are left to Qt. kindOf tells a game folder dropped on the
// program from a file dropped on it, and finds a path with spaces given unquoted (split into
// several arguments).
CommandLine parseCommandLine(std::span<const std::string> arguments, const PathKindOf& kindOf);

std::string usageText();
std::string versionText();

// The one message shown at start when some of a user's documents could not be shown, with the
// arguments the command line left out (notes), if any.
std::u16string documentProblemsMessage(const std::vector<std::string>& problems,
                                       const std::vector<std::string>& notes = {});

// The one message shown when some documents could not be built from the user's game, with
// those of --documents that could not be shown (folderProblems) and the arguments left out. A
// read again (the game changed, or F5) says that those documents still show what they showed.
enum class GameRead { First, Again };
std::u16string gameProblemsMessage(const std::vector<GameDocuments::Problem>& problems,
                                   const std::vector<std::string>& notes = {},
                                   const std::vector<std::string>& folderProblems = {},
                                   GameRead read = GameRead::First);

} // namespace tvt
