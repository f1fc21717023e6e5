#include "DocgenCommand.h"

#include <ostream>

namespace docgen {

void buildShippedDocuments(const ShippedTree& tree, std::ostream& out)
{
    // Every document is built before any is written; then all are written whole, or none.
    std::vector<PendingFile> files = shippedConsoleDocuments(tree);
    for (PendingFile& file : shippedListingDocuments(tree))
        files.push_back(std::move(file));
    writeFilesAtomically(files);
    for (const PendingFile& file : files)
        out << "wrote " << file.path.string() << "\n";
}

} // namespace docgen
