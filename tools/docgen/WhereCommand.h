#pragma once

#include "DocgenCommand.h"

#include "documents/FileCopies.h"
#include "documents/GameDocuments.h"

#include <string>
#include <string_view>

namespace docgen {

// docgen where GAME_FOLDER TEXT [--match-case] [--whole-word]: every copy of each file of a game
// whose path holds TEXT, as the find dialog matches it.
const DocgenCommand& whereCommand();

// The table docgen where and docgen overrides both print, so that one reader takes either: a
// header line, then a row per copy of a path, tab-separated, in the order the game reads them.
inline constexpr std::string_view kCopyTableHeader = "path\tcopy\tsize\tgame gets\tcopies\n";

// The rows of every copy of one path (relative, "/" between names; the rows write "\").
void appendCopyRows(std::string& table, std::string_view path, const tvt::FileCopies& copies);

// The game's files and their copies, read whole; DocgenError names the input at fault.
tvt::GameFileTree readGameFileTree(std::string_view folder);

} // namespace docgen
