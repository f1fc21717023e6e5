#include "app/CommandLine.h"

#include "core/ApplicationInfo.h"
#include "documents/TextEncoding.h"

namespace tvt {

CommandLine parseCommandLine(std::span<const std::string> arguments)
{
    CommandLine line;
    // --help or --version anywhere wins, whatever else is given.
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            line.action = CommandLine::Action::ShowHelp;
            return line;
        }
        if (argument == "--version") {
            line.action = CommandLine::Action::ShowVersion;
            return line;
        }
    }
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--documents" && i + 1 < arguments.size() && !line.documents) {
            const std::string& folder = arguments[++i];
            line.documents = std::filesystem::path(std::u8string(folder.begin(), folder.end()));
            continue;
        }
        line.action = CommandLine::Action::Refuse;
        line.message = argument == "--documents" ? (line.documents ? "--documents is given twice"
                                                                   : "--documents needs a FOLDER")
                                                 : "unknown argument \"" + argument + "\"";
        return line;
    }
    return line;
}

std::string usageText()
{
    return "Usage: TarnwickVelmoraTool [--documents FOLDER]\n"
           "\n"
           "Shows the reference documents of the game: the character, model and pack listings, "
           "the\n"
           "cvar list and the command list, and the program's help.\n"
           "\n"
           "  --documents FOLDER  shows the documents found in FOLDER (character-listing.rtf,\n"
           "                      model-listing.rtf, pack-listing.rtf, cvar-list.rtf,\n"
           "                      command-list.rtf, as docgen writes them) in place of the\n"
           "                      built-in ones; any not found there stays built in\n"
           "  --help              shows this text\n"
           "  --version           shows the version\n";
}

std::string versionText()
{
    return "Tarnwick Velmora Tool " + std::to_string(kApplicationVersion.major) + "." +
           std::to_string(kApplicationVersion.minor) + "." +
           std::to_string(kApplicationVersion.revision) + "\n";
}

std::u16string documentProblemsMessage(const std::vector<std::string>& problems)
{
    std::string text =
        "These documents could not be shown; the built-in ones are shown in their place:";
    for (const std::string& problem : problems)
        text += "\n\n" + problem;
    // The problems name files in UTF-8: widened to UTF-16 as they are.
    std::u16string wide;
    for (std::size_t i = 0; i < text.size();) {
        const std::optional<char32_t> decoded = nextUtf8(text, i);
        if (!decoded)
            ++i; // a byte that begins no character
        appendUtf16(wide, decoded.value_or(U'\uFFFD'));
    }
    return wide;
}

} // namespace tvt
