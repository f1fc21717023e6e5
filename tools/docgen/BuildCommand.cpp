#include "BuildCommand.h"

#include "ConsoleCommand.h"
#include "HelpText.h"
#include "ListingFiles.h"
#include "TerminalText.h"

#include "documents/DocumentCatalogue.h"
#include "documents/ListingDocuments.h"
#include "platform/Utf8Path.h"

#include <ostream>
#include <utility>

namespace docgen {

namespace fs = std::filesystem;

namespace {

void runBuild(const CommandArguments& args, std::ostream& out)
{
    const std::optional<std::string_view> root = args.optional("SOURCE-TREE");
    buildShippedDocuments(shippedTreeOf(root ? tvt::pathFromUtf8(*root) : fs::current_path()), out);
}

// The shipped listing of a document, built under its name in the documents folder.
template <typename Build>
PendingFile shippedListing(const ShippedTree& tree, tvt::DocumentId id, Build build)
{
    const fs::path target = tree.documents / tvt::catalogueEntry(id).fileName;
    return {target, building(target, build).bytes};
}

} // namespace

const DocgenCommand& buildCommand()
{
    static const DocgenCommand command{
        "build",
        "rebuilds every shipped document under " + platformPath("documents/") + " from " +
            platformPath("documents/source/") +
            " (SOURCE-TREE is the project folder; by default the current folder)",
        {{"SOURCE-TREE", Occurs::Optional}},
        {},
        runBuild};
    return command;
}

void buildShippedDocuments(const ShippedTree& tree, std::ostream& out)
{
    // Every document is built before any is written; then all are written whole, or none.
    std::vector<PendingFile> files = shippedConsoleDocuments(tree);
    for (PendingFile& file : shippedListingDocuments(tree))
        files.push_back(std::move(file));
    writeFilesAtomically(files);
    for (const PendingFile& file : files)
        out << "wrote " << shownPath(file.path) << "\n";
}

std::vector<PendingFile> shippedListingDocuments(const ShippedTree& tree)
{
    const tvt::FolderTree models = readManifestFile(tree.modelManifest());
    const tvt::FolderTree materials = readManifestFile(tree.characterManifest());
    const std::array<tvt::FolderTree, 8> packs = readPackManifests(tree.packManifests());
    const auto modelListing = [&] {
        return tvt::modelListingDocument(models.root(), tvt::StoredBlankLines::Keep);
    };
    const auto characterListing = [&] { return tvt::characterListingDocument(materials.root()); };
    const auto packListing = [&] {
        return tvt::packListingDocument(packs, tvt::StoredBlankLines::Keep);
    };

    std::vector<PendingFile> documents;
    documents.push_back(shippedListing(tree, tvt::DocumentId::ModelListing, modelListing));
    documents.push_back(shippedListing(tree, tvt::DocumentId::CharacterListing, characterListing));
    documents.push_back(shippedListing(tree, tvt::DocumentId::PackListing, packListing));
    return documents;
}

} // namespace docgen
