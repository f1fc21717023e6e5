#pragma once

#include "AtomicFile.h"
#include "DocgenCommand.h"
#include "ShippedTree.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace docgen {

// docgen console DUMP OUTDIR: the cvar list and the command list, both from one console dump.
const DocgenCommand& consoleCommand();

// What docgen says it read from a console dump: "read 2,190 rows from \"DUMP\"; its count line
// confirms them", or that the dump has no count line, which leaves a dump cut short unseen.
std::string dumpReadReport(std::size_t rows, bool counted, const std::filesystem::path& dump);

// The shipped cvar and command lists rebuilt from the shipped dump, to be written.
std::vector<PendingFile> shippedConsoleDocuments(const ShippedTree& tree);

} // namespace docgen
