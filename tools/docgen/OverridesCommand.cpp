#include "OverridesCommand.h"

#include "WhereCommand.h"

#include "documents/NameOrder.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace docgen {

namespace {

// Whether path a comes before path b ("/" between names) as the listings and docgen where give
// them: in each folder its files first, then its folders, each in name order. The index gives
// them in the order of their bytes.
bool listedBefore(std::string_view a, std::string_view b)
{
    for (std::size_t at = 0;;) {
        const std::size_t endA = a.find('/', at);
        const std::size_t endB = b.find('/', at);
        const std::string_view nameA =
            a.substr(at, endA == std::string_view::npos ? endA : endA - at);
        const std::string_view nameB =
            b.substr(at, endB == std::string_view::npos ? endB : endB - at);
        if (nameA != nameB) {
            const bool fileA = endA == std::string_view::npos;
            const bool fileB = endB == std::string_view::npos;
            if (fileA != fileB)
                return fileA;
            return tvt::compareNames(nameA, nameB) < 0;
        }
        if (endA == std::string_view::npos || endB == std::string_view::npos)
            return false; // the same path
        at = endA + 1;
    }
}

void runOverrides(const CommandArguments& args, std::ostream& out)
{
    const tvt::GameFileTree game = readGameFileTree(args["GAME_FOLDER"]);
    std::vector<tvt::FileIndex::Override> held = game.copies->overrides();
    std::sort(held.begin(), held.end(),
              [](const auto& a, const auto& b) { return listedBefore(a.path, b.path); });
    std::string table(kCopyTableHeader);
    for (const tvt::FileIndex::Override& path : held)
        appendCopyRows(table, path.path, path.copies);
    out << table;
}

} // namespace

const DocgenCommand& overridesCommand()
{
    static const DocgenCommand command{
        "overrides",
        "prints every copy of each file of the game in GAME_FOLDER that is held more than once (a "
        "later pack's copy over an earlier one's, a loose file over any pack's), in the table "
        "docgen where prints",
        {{"GAME_FOLDER"}},
        {},
        runOverrides,
        DocgenCommand::Output::Table};
    return command;
}

} // namespace docgen
