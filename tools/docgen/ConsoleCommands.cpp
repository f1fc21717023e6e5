#include "DocgenCommand.h"

#include <ostream>

namespace docgen {

std::span<const DocgenCommand> consoleCommands() { return {}; }

void buildConsoleDocuments(const ShippedTree&, std::ostream&) {}

} // namespace docgen
