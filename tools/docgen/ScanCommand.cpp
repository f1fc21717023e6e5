#include "ScanCommand.h"

#include "AtomicFile.h"
#include "DocgenError.h"

#include "documents/FolderScan.h"
#include "documents/Manifest.h"
#include "platform/Utf8Path.h"

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace docgen {

namespace {

void runScan(const CommandArguments& args, std::ostream& out)
{
    const std::filesystem::path folder = tvt::pathFromUtf8(args["FOLDER"]);
    const tvt::FolderScanResult scan = tvt::scanFolder(folder);
    for (const std::string& skipped : scan.skipped)
        out << "skipped " << skipped << "\n";
    if (!scan.unreadable.empty()) {
        std::string message = std::to_string(scan.unreadable.size()) +
                              " entries could not be read, so no manifest was written:";
        for (const std::string& entry : scan.unreadable)
            message += "\n  " + entry;
        throw DocgenError(message);
    }
    // Summed in the manifest's order, as listing sums them, so that the file named is the one on
    // whose line listing would refuse the manifest.
    std::vector<const tvt::ManifestEntry*> sorted;
    for (const tvt::ManifestEntry& entry : scan.entries)
        sorted.push_back(&entry);
    std::sort(sorted.begin(), sorted.end(),
              [](const auto* a, const auto* b) { return a->path < b->path; });
    std::uint64_t total = 0;
    for (const tvt::ManifestEntry* entry : sorted) {
        if (const std::string overflow = tvt::addToTotal(total, entry->size); !overflow.empty())
            throw DocgenError(tvt::utf8Path(folder / tvt::pathFromUtf8(entry->path)) + ": " +
                              overflow + ", so no manifest was written");
    }
    std::vector<PendingFile> manifest;
    manifest.push_back({tvt::pathFromUtf8(args["MANIFEST"]), tvt::writeManifest(scan.entries)});
    writeFilesAtomically(manifest);
    out << "wrote " << args["MANIFEST"] << " (" << scan.entries.size() << " entries)\n";
}

} // namespace

const DocgenCommand& scanCommand()
{
    static const DocgenCommand command{"scan",
                                       "writes the manifest of a real folder: one line per file "
                                       "(path, size) and per empty folder; "
                                       "symbolic links are not followed",
                                       {{"FOLDER"}, {"MANIFEST"}},
                                       {},
                                       runScan};
    return command;
}

} // namespace docgen
