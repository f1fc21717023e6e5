#pragma once

#include "AtomicFile.h"
#include "DocgenCommand.h"
#include "ShippedTree.h"

#include <iosfwd>
#include <vector>

namespace docgen {

// docgen build [SOURCE-TREE]: every shipped document rebuilt from the shipped sources.
const DocgenCommand& buildCommand();

// Every shipped document rebuilt from the shipped sources, all written or none.
void buildShippedDocuments(const ShippedTree& tree, std::ostream& out);

// The shipped model, character and pack listings rebuilt from their manifests, to be written.
std::vector<PendingFile> shippedListingDocuments(const ShippedTree& tree);

} // namespace docgen
