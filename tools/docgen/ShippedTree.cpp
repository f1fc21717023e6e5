#include "ShippedTree.h"

#include "DocgenError.h"
#include "HelpText.h"
#include "TerminalText.h"

#include <system_error>

namespace docgen {

ShippedTree shippedTreeOf(const std::filesystem::path& projectFolder)
{
    const ShippedTree tree{projectFolder / "documents" / "source", projectFolder / "documents"};
    std::error_code error;
    if (!std::filesystem::is_directory(tree.sources, error))
        throw DocgenError(shownPath(projectFolder) + ": no " + platformPath("documents/source/") +
                          " folder here; run docgen build in the project folder, or name that "
                          "folder");
    return tree;
}

} // namespace docgen
