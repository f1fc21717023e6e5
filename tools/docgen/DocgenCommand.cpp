#include "DocgenCommand.h"

#include "DocgenError.h"

#include "documents/QuotedField.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>

namespace docgen {

namespace {

const Option* findOption(const DocgenCommand& command, std::string_view name)
{
    const auto found = std::find_if(command.options.begin(), command.options.end(),
                                    [&](const Option& option) { return option.name == name; });
    return found == command.options.end() ? nullptr : &*found;
}

// "\"model\" or \"character\"", "\"a\", \"b\" or \"c\"".
std::string choiceList(const std::vector<std::string_view>& choices)
{
    std::string list;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (i > 0)
            list += i + 1 == choices.size() ? " or " : ", ";
        list += '"' + std::string(choices[i]) + '"';
    }
    return list;
}

// The option at args[at] with its value, if it takes one (which moves at past it).
CommandArguments::Given takeOption(const Option& option, const Arguments& args, std::size_t& at)
{
    if (!option.takesValue())
        return {option.name, {}};
    if (at + 1 >= args.size())
        throw CommandLineError(std::string(option.name) + " needs a value");
    const std::string_view value = args[++at];
    if (!option.choices.empty() &&
        std::find(option.choices.begin(), option.choices.end(), value) == option.choices.end())
        throw CommandLineError(std::string(option.name) + " takes " + choiceList(option.choices) +
                               ", not " + tvt::quotedField(value));
    return {option.name, {value}};
}

// The positional arguments given, shared out over the ones declared in their order: one each,
// an optional one only while more are given than the rest need, the rest to a repeated one.
std::vector<CommandArguments::Given> sharedOut(const DocgenCommand& command,
                                               const std::vector<std::string_view>& given)
{
    std::size_t needed = 0;
    for (const Positional& positional : command.positionals)
        needed += positional.occurs == Occurs::Optional ? 0 : 1;
    std::size_t spare = given.size() > needed ? given.size() - needed : 0;
    std::vector<CommandArguments::Given> shared;
    std::size_t next = 0;
    for (const Positional& positional : command.positionals) {
        std::size_t count = 1;
        if (positional.occurs == Occurs::Optional) {
            count = spare > 0 ? 1 : 0;
            spare -= count;
        } else if (positional.occurs == Occurs::OneOrMore) {
            count += spare;
            spare = 0;
        }
        if (next + count > given.size())
            throw CommandLineError("missing argument " + std::string(positional.name) +
                                   " (usage: docgen " + usageOf(command) + ")");
        if (count > 0)
            shared.push_back({positional.name,
                              {given.begin() + static_cast<std::ptrdiff_t>(next),
                               given.begin() + static_cast<std::ptrdiff_t>(next + count)}});
        next += count;
    }
    if (next < given.size())
        throw CommandLineError("unexpected argument " + tvt::quotedField(given[next]) +
                               " (usage: docgen " + usageOf(command) + ")");
    return shared;
}

} // namespace

std::string usageOf(const DocgenCommand& command)
{
    std::string usage(command.name);
    for (const Positional& positional : command.positionals) {
        usage += positional.occurs == Occurs::Optional ? " [" : " ";
        usage += positional.name;
        if (positional.occurs == Occurs::Optional)
            usage += ']';
        else if (positional.occurs == Occurs::OneOrMore)
            usage += "...";
    }
    for (const Option& option : command.options) {
        usage += " [";
        usage += option.name;
        for (std::size_t i = 0; i < option.choices.size(); ++i) {
            usage += i == 0 ? ' ' : '|';
            usage += option.choices[i];
        }
        if (option.choices.empty() && option.takesValue()) {
            usage += ' ';
            usage += option.value;
        }
        usage += ']';
    }
    return usage;
}

CommandArguments parseArguments(const DocgenCommand& command, const Arguments& args)
{
    std::vector<CommandArguments::Given> options;
    std::vector<std::string_view> positionals;
    bool optionsEnded = false;
    for (std::size_t at = 0; at < args.size(); ++at) {
        const std::string_view arg = args[at];
        if (optionsEnded || !arg.starts_with("--")) {
            positionals.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (const Option* option = findOption(command, arg)) {
            CommandArguments::Given given = takeOption(*option, args, at);
            std::erase_if(options, [&](const auto& earlier) { return earlier.name == given.name; });
            options.push_back(std::move(given));
        } else {
            throw CommandLineError("unknown option " + tvt::quotedField(arg));
        }
    }
    std::vector<CommandArguments::Given> given = sharedOut(command, positionals);
    given.insert(given.end(), std::make_move_iterator(options.begin()),
                 std::make_move_iterator(options.end()));
    return {command, std::move(given)};
}

void runCommand(const DocgenCommand& command, const Arguments& args, std::ostream& out)
{
    command.run(parseArguments(command, args), out);
}

const CommandArguments::Given* CommandArguments::find(std::string_view name) const
{
    const bool declared =
        findOption(*m_command, name) ||
        std::any_of(m_command->positionals.begin(), m_command->positionals.end(),
                    [&](const Positional& positional) { return positional.name == name; });
    if (!declared)
        throw std::logic_error("docgen " + std::string(m_command->name) + " declares no " +
                               std::string(name));
    const auto found = std::find_if(m_given.begin(), m_given.end(),
                                    [&](const Given& given) { return given.name == name; });
    return found == m_given.end() ? nullptr : &*found;
}

std::string_view CommandArguments::operator[](std::string_view positional) const
{
    const Given* given = find(positional);
    const bool once = std::any_of(
        m_command->positionals.begin(), m_command->positionals.end(),
        [&](const Positional& p) { return p.name == positional && p.occurs == Occurs::Once; });
    if (!once || !given)
        throw std::logic_error("docgen " + std::string(m_command->name) + ": " +
                               std::string(positional) + " is not an argument given once");
    return given->values.front();
}

std::optional<std::string_view> CommandArguments::optional(std::string_view name) const
{
    const Given* given = find(name);
    if (!given || given->values.empty())
        return std::nullopt;
    return given->values.front();
}

std::span<const std::string_view> CommandArguments::all(std::string_view positional) const
{
    const Given* given = find(positional);
    if (!given)
        return {};
    return given->values;
}

bool CommandArguments::has(std::string_view option) const { return find(option) != nullptr; }

} // namespace docgen
