#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tvt {

// What the program is asked to do on its command line. Without arguments it runs as it always
// does, reading no file; everything here is beside that.
struct CommandLine {
    enum class Action {
        Run,
        ShowHelp,    // --help: the usage, printed, and nothing else
        ShowVersion, // --version
        Refuse,      // an argument it does not know; message says which
    };
    Action action = Action::Run;
    std::optional<std::filesystem::path> documents; // --documents FOLDER
    std::string message;
};

// The arguments after the program's name, UTF-8 (Qt's own options already taken out).
CommandLine parseCommandLine(std::span<const std::string> arguments);

std::string usageText();
std::string versionText();

// The one message shown at start when some of a user's documents could not be shown.
std::u16string documentProblemsMessage(const std::vector<std::string>& problems);

} // namespace tvt
