#include "DocgenCommand.h"

#include <ostream>

namespace docgen {

std::span<const DocgenCommand> listingCommands() { return {}; }

void buildListingDocuments(const ShippedTree&, std::ostream&) {}

} // namespace docgen
