#include "app/CommandLine.h"

#include "core/ApplicationInfo.h"
#include "documents/DocumentCatalogue.h"
#include "documents/QuotedField.h"
#include "documents/TextEncoding.h"
#include "platform/Utf8Path.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>
#include <string_view>
#include <system_error>
#include <utility>

namespace tvt {

namespace {

// Qt's own options, which QApplication takes out of the arguments itself: those that take the
// next argument as their value, then those that stand alone. Qt reads each with one dash or two.
constexpr auto kQtOptionsWithValue = std::to_array<std::string_view>(
    {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry",
     "qwindowtitle", "title", "qwindowicon", "icon", "style", "stylesheet", "session"});
constexpr auto kQtFlags = std::to_array<std::string_view>(
    {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"});

// The option's name without its dashes when it is one of Qt's, else "".
std::string_view qtOption(std::string_view argument, bool& takesValue)
{
    if (!argument.starts_with('-'))
        return {};
    std::string_view name = argument.substr(argument.starts_with("--") ? 2 : 1);
    if (const std::size_t equals = name.find('='); equals != std::string_view::npos) {
        name = name.substr(0, equals); // -style=fusion
        takesValue = false;
        return std::find(kQtOptionsWithValue.begin(), kQtOptionsWithValue.end(), name) !=
                       kQtOptionsWithValue.end()
                   ? name
                   : std::string_view();
    }
    takesValue = std::find(kQtOptionsWithValue.begin(), kQtOptionsWithValue.end(), name) !=
                 kQtOptionsWithValue.end();
    if (takesValue || std::find(kQtFlags.begin(), kQtFlags.end(), name) != kQtFlags.end())
        return name;
    return {};
}

} // namespace

PathKind pathKindOf(const std::filesystem::path& path)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status))
        return PathKind::Missing;
    return std::filesystem::is_directory(status) ? PathKind::Folder : PathKind::File;
}

namespace {

bool isPackName(std::string_view name)
{
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.ends_with(".vpk");
}

} // namespace

CommandLine parseCommandLine(std::span<const std::string> arguments, const PathKindOf& kindOf)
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
    std::optional<std::filesystem::path> gameFolder;
    std::optional<std::filesystem::path> dump;
    const auto ignore = [&](const std::string& what, const std::string& why) {
        line.ignored.push_back(quotedField(what) + ": " + why);
    };
    const auto isOption = [](const std::string& argument) { return argument.starts_with('-'); };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        bool qtTakesValue = false;
        if (!qtOption(argument, qtTakesValue).empty()) {
            i += qtTakesValue ? 1 : 0;
            continue;
        }
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "--documents" || argument == "--game" || argument == "--console") {
            if (!hasValue) {
                ignore(argument, argument == "--console" ? "needs a FILE, the console dump"
                                                         : "needs a FOLDER");
                continue;
            }
            const std::string& value = arguments[++i];
            std::optional<std::filesystem::path>& slot =
                argument == "--documents" ? line.documents
                                          : (argument == "--game" ? gameFolder : dump);
            if (slot)
                ignore(argument + " " + value, "given twice; the first is used");
            else
                slot = pathFromUtf8(value);
            continue;
        }
        if (isOption(argument)) {
            ignore(argument, "an option this program does not know");
            continue;
        }
        // A folder or a file dropped on the program, or a shortcut's target: where a path with
        // spaces was not quoted, its pieces are the arguments that follow, joined again.
        std::string given = argument;
        PathKind kind = kindOf(pathFromUtf8(given));
        for (std::size_t next = i + 1;
             kind == PathKind::Missing && next < arguments.size() && !isOption(arguments[next]);
             ++next) {
            std::string joined = given + " " + arguments[next];
            if (const PathKind joinedKind = kindOf(pathFromUtf8(joined));
                joinedKind != PathKind::Missing) {
                given = std::move(joined);
                kind = joinedKind;
                i = next;
                break;
            }
            given = std::move(joined);
        }
        if (kind == PathKind::Missing) {
            ignore(argument, "no such file or folder");
            continue;
        }
        const std::filesystem::path path = pathFromUtf8(given);
        if (kind == PathKind::Folder) {
            if (gameFolder)
                ignore(given, "a second game folder; the first is used");
            else
                gameFolder = path;
        } else if (isPackName(utf8Path(path.filename()))) {
            ignore(given, "a pack file; give the game folder that holds the packs (" +
                              quotedField(utf8Path(path.parent_path())) + ")");
        } else if (dump) {
            ignore(given, "a second console dump; the first is used");
        } else {
            dump = path;
        }
    }
    if (gameFolder || dump)
        line.game = GameInput{gameFolder.value_or(std::filesystem::path()), dump};
    return line;
}

namespace {

// Where the description of an option starts, and how wide the usage's lines are at most.
constexpr std::size_t kDescriptionColumn = 22;
constexpr std::size_t kUsageWidth = 79;

// An option of the usage: its name two columns in, and its description in a column of its own,
// the words wrapped; below the name where the name reaches into the column.
std::string optionText(std::string_view option, std::string_view description)
{
    std::string text = "  " + std::string(option);
    std::size_t lineStart = 0;
    if (text.size() + 2 > kDescriptionColumn) {
        text += '\n';
        lineStart = text.size();
    }
    text.resize(lineStart + kDescriptionColumn, ' ');
    bool lineEmpty = true;
    for (std::size_t at = 0; at < description.size();) {
        const std::size_t end = std::min(description.find(' ', at), description.size());
        const std::string_view word = description.substr(at, end - at);
        at = end + 1;
        if (!lineEmpty && text.size() - lineStart + 1 + word.size() > kUsageWidth) {
            text += '\n';
            lineStart = text.size();
            text.resize(lineStart + kDescriptionColumn, ' ');
            lineEmpty = true;
        }
        if (!lineEmpty)
            text += ' ';
        text += word;
        lineEmpty = false;
    }
    return text + '\n';
}

} // namespace

std::string usageText()
{
    // The documents a folder of the user's may hold: all but the program's own help.
    std::string files;
    for (const CatalogueEntry& entry : documentCatalogue())
        if (entry.id != DocumentId::Help)
            files += std::string(entry.fileName) + ", ";
    const std::string documents = "shows the documents found in FOLDER (" + files +
                                  "as docgen writes them) in place of the built-in ones; any not "
                                  "found there stays built in. With a game folder or a DUMP, what "
                                  "the game gives is shown over them";
    const std::array<std::pair<std::string_view, std::string_view>, 5> options = {{
        {"GAME_FOLDER, --game GAME_FOLDER",
         "reads the game installed in GAME_FOLDER (its pack*.vpk files and the files loose in its "
         "models and materials folders) and shows its model, character and pack listings in "
         "place of the built-in ones; nothing is written. Dropping the folder on the program "
         "does the same. While it is shown, a pack or loose file added, changed or removed is "
         "read again; F5 reads it again at once."},
        {"DUMP, --console DUMP",
         "shows the cvar list and the command list from DUMP, the game console's cvarlist output "
         "saved to a file, with or without a game folder. Dropping the folder and the file "
         "together does the same."},
        {"--documents FOLDER", documents},
        {"--help", "shows this text"},
        {"--version", "shows the version"},
    }};
    std::string text = "Usage: TarnwickVelmoraTool [GAME_FOLDER] [DUMP] [--documents FOLDER]\n"
                       "\n"
                       "Shows the reference documents of the game: the character, model and pack\n"
                       "listings, the cvar list and the command list, and the program's help.\n"
                       "\n";
    for (const auto& [option, description] : options)
        text += optionText(option, description);
    return text +
           "\nAn argument that is none of these is left out, and said so in a message at\n"
           "start and on standard error.\n"
           "\n"
           "In any window, Ctrl+Shift+F opens the search over every document. Type a name\n"
           "(\"tremere_f\", \"cop_3.mdl\", \"sv_cheats\") and every hit says what it is: a\n"
           "file's whole path and size, each pack (or \"loose\") that holds a copy of it, the\n"
           "copy the game gets and whether the others are identical or differ; a console\n"
           "row's value, flags and help, and the built-in value where yours differs. Enter\n"
           "opens the hit in its viewer, where F2 goes on and Shift+F3 goes back. At a\n"
           "prompt, \"docgen where GAME_FOLDER TEXT\" and \"docgen overrides GAME_FOLDER\"\n"
           "print the same answers.\n";
}

std::string versionText()
{
    return "Tarnwick Velmora Tool " + std::to_string(kApplicationVersion.major) + "." +
           std::to_string(kApplicationVersion.minor) + "." +
           std::to_string(kApplicationVersion.revision) + "\n";
}

namespace {

// A message of UTF-8 text (it names the user's files) widened to UTF-16 as it is.
std::u16string widened(std::string_view text)
{
    std::u16string wide;
    for (std::size_t i = 0; i < text.size();) {
        const std::optional<char32_t> decoded = nextUtf8(text, i);
        if (!decoded)
            ++i; // a byte that begins no character
        appendUtf16(wide, decoded.value_or(U'\uFFFD'));
    }
    return wide;
}

} // namespace

namespace {

// The arguments left out, as the last part of a message.
std::string leftOutText(const std::vector<std::string>& notes)
{
    if (notes.empty())
        return {};
    std::string text = "These arguments of the command line were left out:\n";
    for (const std::string& note : notes)
        text += "\n" + note;
    return text;
}

std::string folderProblemsText(const std::vector<std::string>& problems)
{
    if (problems.empty())
        return {};
    std::string text =
        "These documents could not be shown; the built-in ones are shown in their place:";
    for (const std::string& problem : problems)
        text += "\n\n" + problem;
    return text;
}

// The parts of a message that are not empty, a blank line between each.
std::u16string joinedMessage(std::initializer_list<std::string> parts)
{
    std::string text;
    for (const std::string& part : parts) {
        if (part.empty())
            continue;
        if (!text.empty())
            text += "\n\n";
        text += part;
    }
    return widened(text);
}

} // namespace

std::u16string documentProblemsMessage(const std::vector<std::string>& problems,
                                       const std::vector<std::string>& notes)
{
    return joinedMessage({folderProblemsText(problems), leftOutText(notes)});
}

std::u16string gameProblemsMessage(const std::vector<GameDocuments::Problem>& problems,
                                   const std::vector<std::string>& notes,
                                   const std::vector<std::string>& folderProblems, GameRead read)
{
    std::string text;
    std::string leftOut;
    for (const GameDocuments::Problem& problem : problems) {
        if (problem.documents.empty()) { // entries left out of listings built all the same
            leftOut += (leftOut.empty() ? "These files of your game were left out of its "
                                          "listings; the rest is listed:\n\n"
                                        : "\n") +
                       problem.what;
            continue;
        }
        if (text.empty())
            text = read == GameRead::First
                       ? "These documents could not be built from your game; the built-in ones "
                         "are shown in their place:"
                       : "These documents could not be built from your game as it is now; they "
                         "still show what they showed before:";
        std::string documents = problem.documents;
        documents[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(documents[0])));
        text += "\n\n" + documents + ":\n" + problem.what;
    }
    return joinedMessage({text, leftOut, folderProblemsText(folderProblems), leftOutText(notes)});
}

} // namespace tvt
