#include "DocgenCommand.h"
#include "platform/Utf8Path.h"

#include <ostream>

namespace docgen {

ShippedTree shippedTreeOf(const std::filesystem::path& projectFolder)
{
    const ShippedTree tree{projectFolder / "documents" / "source", projectFolder / "documents"};
    std::error_code error;
    if (!std::filesystem::is_directory(tree.sources, error))
        throw DocgenError(tvt::utf8Path(projectFolder) +
                          ": no documents/source/ folder here; run docgen build in the project "
                          "folder, or name that folder");
    return tree;
}

void buildShippedDocuments(const ShippedTree& tree, std::ostream& out)
{
    // Every document is built before any is written; then all are written whole, or none.
    std::vector<PendingFile> files = shippedConsoleDocuments(tree);
    for (PendingFile& file : shippedListingDocuments(tree))
        files.push_back(std::move(file));
    writeFilesAtomically(files);
    for (const PendingFile& file : files)
        out << "wrote " << tvt::utf8Path(file.path) << "\n";
}

} // namespace docgen
