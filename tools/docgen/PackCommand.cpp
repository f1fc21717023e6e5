#include "PackCommand.h"

#include "AtomicFile.h"
#include "DocgenError.h"
#include "TerminalText.h"

#include "documents/GameDocuments.h"
#include "documents/Manifest.h"
#include "documents/PackDirectory.h"
#include "platform/Utf8Path.h"

#include <ostream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace docgen {

namespace {

namespace fs = std::filesystem;

// The files of a pack, read straight from its directory, as manifest entries.
std::vector<tvt::ManifestEntry> packFiles(const fs::path& pack)
{
    tvt::PackContents contents;
    try {
        contents = tvt::readPackFile(pack);
    } catch (const std::runtime_error& bad) { // InputFileError or PackFormatError
        throw DocgenError(bad.what());
    }
    std::vector<tvt::ManifestEntry> entries;
    entries.reserve(contents.entries.size());
    for (tvt::PackEntry& entry : contents.entries)
        entries.push_back({std::move(entry.path), entry.size, tvt::ManifestEntryKind::File});
    return entries;
}

void runPack(const CommandArguments& args, std::ostream& out)
{
    const fs::path folder = tvt::pathFromUtf8(args["MANIFEST-DIR"]);
    std::vector<PendingFile> manifests;
    for (const std::string_view packFile : args.all("PACKFILE")) {
        const fs::path pack = tvt::pathFromUtf8(packFile);
        std::vector<tvt::ManifestEntry> entries = packFiles(pack);
        // From UTF-8, not from a std::string, which Windows' C library reads byte by byte.
        const fs::path target =
            folder / tvt::pathFromUtf8(tvt::utf8Path(pack.stem()) + ".manifest");
        for (const PendingFile& earlier : manifests) {
            if (earlier.path == target)
                throw DocgenError(shownPath(pack) + ": another pack of the same name was given");
        }
        manifests.push_back({target, tvt::writeManifest(std::move(entries))});
    }
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        throw DocgenError(shownPath(folder) + ": cannot be made (" + error.message() + ")");
    writeFilesAtomically(manifests);
    for (const PendingFile& manifest : manifests)
        out << "wrote " << shownPath(manifest.path) << "\n";
}

} // namespace

const DocgenCommand& packCommand()
{
    static const DocgenCommand command{
        "pack",
        "reads the game's numbered pack files directly and writes one manifest per pack "
        "(NAME.manifest)",
        {{"PACKFILE", Occurs::OneOrMore}, {"MANIFEST-DIR"}},
        {},
        runPack};
    return command;
}

} // namespace docgen
