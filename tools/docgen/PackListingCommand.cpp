#include "PackListingCommand.h"

#include "ListingFiles.h"
#include "TerminalText.h"

#include "documents/ListingDocuments.h"
#include "documents/NameOrder.h"
#include "documents/PackListing.h"
#include "platform/Utf8Path.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

namespace docgen {

namespace {

namespace fs = std::filesystem;

// The manifests in a folder (every regular file NAME.manifest), in name order; a folder that is
// not there, or holds none, is refused.
std::vector<fs::path> manifestsIn(const fs::path& folder)
{
    std::error_code error;
    if (!fs::is_directory(folder, error))
        throw DocgenError(shownPath(folder) + ": no such folder");
    std::vector<fs::path> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (entry.path().extension() == ".manifest" && entry.is_regular_file(error))
            found.push_back(entry.path());
    if (error)
        throw DocgenError(shownPath(folder) + ": cannot be read (" + error.message() + ")");
    if (found.empty())
        throw DocgenError(shownPath(folder) + ": holds no .manifest file");
    std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
        return tvt::compareNames(tvt::utf8Path(a.filename()), tvt::utf8Path(b.filename())) < 0;
    });
    return found;
}

// Whether the manifests are the game's eight numbered ones, in their order.
bool isShippedSet(const std::vector<fs::path>& manifests)
{
    const auto sections = tvt::packListingSections();
    if (manifests.size() != sections.size())
        return false;
    for (std::size_t i = 0; i < manifests.size(); ++i)
        if (manifests[i].filename() != std::string(sections[i].pack) + ".manifest")
            return false;
    return true;
}

void runPackListing(const CommandArguments& args, std::ostream& out)
{
    const fs::path folder = tvt::pathFromUtf8(args["MANIFEST-DIR"]);
    const fs::path target = tvt::pathFromUtf8(args["OUT"]);
    const std::optional<std::string_view> root = args.optional("--root");
    const std::vector<fs::path> manifests = manifestsIn(folder);

    // The game's eight numbered manifests, each with the folder its section lists, give the
    // shipped listing's own form; any other set gives one section per manifest.
    bool shippedSet = !root && isShippedSet(manifests);
    tvt::StoredDocument document;
    if (shippedSet) {
        const std::array<tvt::FolderTree, 8> packs = readPackManifests(folder);
        // A pack without its section's folder: listed as any other set.
        shippedSet = tvt::holdsEverySectionFolder(packs);
        if (shippedSet)
            document = building(target, [&] {
                return tvt::packListingDocument(packs, tvt::StoredBlankLines::Drop);
            });
    }
    if (!shippedSet) {
        std::vector<tvt::NamedPack> packs;
        for (const fs::path& manifest : manifests)
            packs.push_back({tvt::utf8Path(manifest.stem()) + ".vpk", readManifestFile(manifest)});
        document =
            building(target, [&] { return tvt::userPackListing(packs, root.value_or(".\\")); });
    }
    writeDocument(target, document, out);
}

} // namespace

const DocgenCommand& packListingCommand()
{
    static const DocgenCommand command{
        "pack-listing",
        "writes the pack-by-pack listing from the folder's manifests (as docgen pack names them), "
        "one section per pack; the game's pack000.manifest ... pack007.manifest give the shipped "
        "listing's own form",
        {{"MANIFEST-DIR"}, {"OUT"}},
        {{"--root", "PATH"}},
        runPackListing};
    return command;
}

} // namespace docgen
