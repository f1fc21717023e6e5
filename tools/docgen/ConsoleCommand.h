#pragma once

#include "AtomicFile.h"
#include "DocgenCommand.h"
#include "ShippedTree.h"

#include <vector>

namespace docgen {

// docgen console DUMP OUTDIR: the cvar list and the command list, both from one console dump.
const DocgenCommand& consoleCommand();

// The shipped cvar and command lists rebuilt from the shipped dump, to be written.
std::vector<PendingFile> shippedConsoleDocuments(const ShippedTree& tree);

} // namespace docgen
