#pragma once

#include "documents/Manifest.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tvt {

// What a walk of a real folder found: every regular file with its size and every empty
// folder, paths relative to the folder; symbolic links are not followed.
struct FolderScanResult {
    std::vector<ManifestEntry> entries;
    std::vector<std::string> unreadable; // "PATH: why", for entries that could not be read
    std::vector<std::string> skipped;    // "PATH: why", links and special files left out
};

FolderScanResult scanFolder(const std::filesystem::path& root);

} // namespace tvt
