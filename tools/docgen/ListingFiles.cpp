#include "ListingFiles.h"

#include "AtomicFile.h"

#include "documents/InputFile.h"
#include "documents/ListingNumber.h"
#include "documents/Manifest.h"
#include "documents/PackListing.h"

#include <ostream>
#include <utility>
#include <vector>

namespace docgen {

namespace fs = std::filesystem;

std::string readWholeFile(const fs::path& path)
{
    try {
        return tvt::readInputFile(path);
    } catch (const tvt::InputFileError& error) {
        throw DocgenError(error.what());
    }
}

tvt::FolderTree readManifestFile(const fs::path& path)
{
    try {
        return tvt::readManifest(readWholeFile(path), shownPath(path));
    } catch (const tvt::ManifestError& error) {
        throw DocgenError(error.what());
    }
}

std::array<tvt::FolderTree, 8> readPackManifests(const fs::path& folder)
{
    std::array<tvt::FolderTree, 8> packs;
    const auto sections = tvt::packListingSections();
    for (std::size_t i = 0; i < sections.size(); ++i)
        packs[i] = readManifestFile(folder / (std::string(sections[i].pack) + ".manifest"));
    return packs;
}

void writeDocument(const fs::path& target, tvt::StoredDocument& document, std::ostream& out)
{
    std::vector<PendingFile> files;
    files.push_back({target, std::move(document.bytes)});
    writeFilesAtomically(files);
    out << "wrote " << shownPath(target) << " (" << tvt::formatListingNumber(document.lines)
        << (document.lines == 1 ? " line)\n" : " lines)\n");
}

} // namespace docgen
