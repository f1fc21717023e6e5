/*
 * Clears a folder of leftover temporary files in two passes: the first collects regular files
 * whose names fit, the second has removeIfStale settle each one's fate.
 */
#include "AtomicFileStale.h"

#include "AtomicFile.h"
#include "AtomicFileSystem.h"
#include "TerminalText.h"
#include "platform/Utf8Path.h"

#include <ostream>
#include <system_error>
#include <vector>

namespace docgen::atomic {

namespace fs = std::filesystem;

void removeStaleTemporaryFiles(const fs::path& folder, std::ostream& notes)
{
    std::vector<fs::path> found;
    // A folder that cannot be listed ends the loop through this code, without an exception and
    // without a note.
    std::error_code error;
    for (fs::directory_iterator entry(folder.empty() ? fs::path(".") : folder, error), end;
         !error && entry != end; entry.increment(error)) {
        // symlink_status does not follow links, so a link bearing such a name is passed over.
        std::error_code statusError;
        if (isTemporaryFileName(tvt::utf8Path(entry->path().filename())) &&
            fs::is_regular_file(entry->symlink_status(statusError)))
            found.push_back(entry->path());
    }
    for (const fs::path& path : found)
        if (const int failure = removeIfStale(path.native()))
            notes << "docgen: " << shownPath(path)
                  << ": a temporary file that an interrupted run of docgen left cannot be removed ("
                  << reason(failure) << ")\n";
}

} // namespace docgen::atomic
