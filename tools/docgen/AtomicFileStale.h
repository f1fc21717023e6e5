#pragma once

#include <filesystem>
#include <iosfwd>

namespace docgen::atomic {

// Removes the temporary files of docgen's form from the folder that no live writer holds (left
// by a run killed outright); names on notes each that cannot be removed.
void removeStaleTemporaryFiles(const std::filesystem::path& folder, std::ostream& notes);

} // namespace docgen::atomic
