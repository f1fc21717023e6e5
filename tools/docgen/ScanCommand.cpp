#include "ScanCommand.h"

#include "AtomicFile.h"
#include "DocgenError.h"
#include "TerminalText.h"

#include "documents/FolderScan.h"
#include "documents/ListingNumber.h"
#include "documents/Manifest.h"
#include "documents/QuotedField.h"
#include "platform/Utf8Path.h"

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace docgen {

namespace {

// The most unreadable entries a message names.
constexpr std::size_t kUnreadableShown = 10;

void runScan(const CommandArguments& args, std::ostream& out)
{
    const std::filesystem::path folder = tvt::pathFromUtf8(args["FOLDER"]);
    const tvt::FolderScanResult scan = tvt::scanFolder(folder);
    for (const std::string& skipped : scan.skipped)
        out << "skipped " << skipped << "\n";
    if (!scan.unreadable.empty()) {
        const std::size_t count = scan.unreadable.size();
        std::string message = tvt::formatListingNumber(count) +
                              (count == 1 ? " entry" : " entries") +
                              " could not be read, so no manifest was written:";
        // The first few: a tree the user may not read can hold thousands.
        const std::size_t shown = std::min(count, kUnreadableShown);
        for (std::size_t i = 0; i < shown; ++i)
            message += "\n  " + scan.unreadable[i];
        if (shown < count)
            message += "\n  and " + tvt::formatListingNumber(count - shown) + " more";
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
            throw DocgenError(shownPath(folder / tvt::pathFromUtf8(entry->path)) + ": " + overflow +
                              ", so no manifest was written");
    }
    std::vector<PendingFile> manifest;
    manifest.push_back({tvt::pathFromUtf8(args["MANIFEST"]), tvt::writeManifest(scan.entries)});
    writeFilesAtomically(manifest);
    out << "wrote " << tvt::shownPath(args["MANIFEST"]) << " ("
        << tvt::formatListingNumber(scan.entries.size())
        << (scan.entries.size() == 1 ? " entry)\n" : " entries)\n");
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
