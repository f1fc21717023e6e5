#include "ListingCommand.h"

#include "ListingFiles.h"
#include "TerminalText.h"

#include "documents/FolderTree.h"
#include "documents/ListingDocuments.h"
#include "documents/QuotedField.h"
#include "platform/Utf8Path.h"

#include <optional>
#include <string>

namespace docgen {

namespace {

namespace fs = std::filesystem;

// The root as the rows name it, ending in "\": --root, or else fallback (the document's own, or
// for a plain listing the listed folder itself).
std::string rowRoot(const CommandArguments& args, std::string_view fallback)
{
    std::string path(args.optional("--root").value_or(fallback));
    if (!path.empty() && path.back() != '\\')
        path += '\\';
    return path;
}

// The document of a tree: the model or the character listing (--as), or a plain listing.
tvt::StoredDocument listingDocument(const tvt::FolderTree::Folder& tree,
                                    const CommandArguments& args)
{
    const std::optional<std::string_view> as = args.optional("--as");
    if (as == "model")
        return tvt::modelListingDocument(tree, tvt::StoredBlankLines::Drop,
                                         rowRoot(args, tvt::kModelListingRoot));
    if (as == "character")
        return tvt::characterListingDocument(tree, rowRoot(args, tvt::kCharacterListingRoot));
    const tvt::ListingOptions options{rowRoot(args, ".\\"),
                                      args.has("--labels") ? tvt::RowLabels::Labelled
                                                           : tvt::RowLabels::Plain,
                                      {}};
    return tvt::storedDocument([&](tvt::StoredFormWriter& rows) {
        tvt::writeListing(rows, tree, options);
        rows.add("");
    });
}

void runListing(const CommandArguments& args, std::ostream& out)
{
    const fs::path manifest = tvt::pathFromUtf8(args["MANIFEST"]);
    const fs::path target = tvt::pathFromUtf8(args["OUT"]);
    const tvt::FolderTree whole = readManifestFile(manifest);
    std::optional<tvt::FolderTree::Folder> tree = whole.root();
    if (const std::optional<std::string_view> below = args.optional("--below")) {
        tree = whole.find(*below);
        if (!tree)
            throw DocgenError(shownPath(manifest) + ": holds no folder " +
                              tvt::quotedField(*below));
    }
    tvt::StoredDocument document = building(target, [&] { return listingDocument(*tree, args); });
    writeDocument(target, document, out);
}

} // namespace

const DocgenCommand& listingCommand()
{
    static const DocgenCommand command{
        "listing",
        "writes the listing of a manifest's tree (or of its FOLDER) in the stored form; --root "
        "names the root in the rows (\".\\\" by default), --labels puts FOLDER/FILE/TOTAL in front "
        "of them, --as writes the model or character listing with its own root and text lines",
        {{"MANIFEST"}, {"OUT"}},
        {{"--root", "PATH"},
         {"--labels"},
         {"--below", "FOLDER"},
         {"--as", {}, {"model", "character"}}},
        runListing};
    return command;
}

} // namespace docgen
