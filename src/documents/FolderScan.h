#pragma once

#include "documents/Manifest.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tvt {

// What a walk of a real folder found: every regular file with its size and every empty
// folder, paths relative to the folder.
struct FolderScanResult {
    std::vector<ManifestEntry> entries;
    std::vector<std::string> unreadable; // "PATH: why", for entries that could not be read
    std::vector<std::string> skipped;    // "PATH: why", links and special files left out
};

// Whether a symbolic link is left out (named in skipped), as a manifest of the folder itself
// wants, or followed as a program opening the path would: a folder reached by a link is walked
// as a folder of its own, and a link that leads back to a folder above it (a loop) or nowhere is
// named in unreadable. FIFOs, sockets and devices are named in skipped either way.
enum class Links { Skip, Follow };

FolderScanResult scanFolder(const std::filesystem::path& root, Links links = Links::Skip);

} // namespace tvt
