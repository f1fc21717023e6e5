#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace docgen {

using Arguments = std::vector<std::string_view>;

// How often a positional argument is given.
enum class Occurs {
    Once,      // FOLDER
    Optional,  // [SOURCE-TREE]
    OneOrMore, // PACKFILE...
};

// An argument of a command that is not an option, under the name its usage gives it.
struct Positional {
    std::string_view name;
    Occurs occurs = Occurs::Once;
};

// An option of a command: a switch (--labels), or one followed by its value (--root PATH), which
// may have to be one of a few (--as model|character).
struct Option {
    std::string_view name;
    std::string_view value = {};                // what the usage calls the value; "" for a switch
    std::vector<std::string_view> choices = {}; // the values it takes, when they are few
    bool takesValue() const { return !value.empty() || !choices.empty(); }
};

class CommandArguments;

// One subcommand, `docgen NAME ARGS...`, declared as data: the one parser reads its arguments
// and options from the declaration, and its usage line is written from it.
struct DocgenCommand {
    std::string_view name;
    std::string summary; // what it does, for --help
    std::vector<Positional> positionals;
    std::vector<Option> options;
    std::function<void(const CommandArguments& args, std::ostream& out)> run;
    // A table's tabs between columns reach the terminal as they are; a field's own are escaped.
    enum class Output { Text, Table } output = Output::Text;
};

// What a command line gave a command, looked up by the names the command declares. Its values
// are views of the command line's arguments.
class CommandArguments {
public:
    struct Given {
        std::string_view name; // as declared: "MANIFEST", "--root"
        std::vector<std::string_view> values;
    };
    CommandArguments(const DocgenCommand& command, std::vector<Given> given)
        : m_command(&command), m_given(std::move(given))
    {
    }

    // A positional argument that occurs once.
    std::string_view operator[](std::string_view positional) const;
    // An optional positional argument, or the value of an option; nullopt when not given.
    std::optional<std::string_view> optional(std::string_view name) const;
    // Every value of a positional argument that occurs one or more times.
    std::span<const std::string_view> all(std::string_view positional) const;
    // Whether a switch was given.
    bool has(std::string_view option) const;

private:
    // What was given under a declared name; nullptr when nothing was (std::logic_error for a
    // name the command does not declare, a fault of docgen itself).
    const Given* find(std::string_view name) const;
    const DocgenCommand* m_command;
    std::vector<Given> m_given;
};

// "listing MANIFEST OUT [--root PATH] [--labels] [--below FOLDER] [--as model|character]".
std::string usageOf(const DocgenCommand& command);

// The arguments of a command line, by the command's declaration. Options may come anywhere, the
// last of an option given twice wins, and after "--" every argument is positional. A fault throws
// CommandLineError, worded alike for every command: an unknown option, an option with no value
// or one not among its choices, and an argument missing or one too many (these two followed by
// the usage).
CommandArguments parseArguments(const DocgenCommand& command, const Arguments& args);

// The command run on a command line: parsed, then run.
void runCommand(const DocgenCommand& command, const Arguments& args, std::ostream& out);

} // namespace docgen
