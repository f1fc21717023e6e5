#pragma once

#include "documents/EntryTree.h"
#include "documents/FolderTree.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tvt {

// A manifest that cannot be read, named by its file and line: the error of the tree it is read
// into, as its lines are that tree's entries.
using ManifestError = TreeError;

enum class ManifestEntryKind {
    File,
    EmptyFolder, // written as "path/"
};

// One line of a manifest: a file (path and size) or an empty folder (path alone).
struct ManifestEntry {
    std::string path; // relative, "/" between names, no "/" at the end
    std::uint64_t size = 0;
    ManifestEntryKind kind = ManifestEntryKind::File;

    friend bool operator==(const ManifestEntry&, const ManifestEntry&) = default;
};

// A manifest is text, one entry a line: "PATH<TAB>SIZE" for a file, "PATH/" for an empty
// folder; "/" (or "\") separates names, sizes are decimal bytes; empty lines are ignored.
// Throws ManifestError "NAME:LINE: ..." for a malformed line, a bad size, a path that leaves
// the root or passes the limits, a duplicate path, a path that is both a file and a folder, or
// sizes that add up past what 64 bits hold, or a line that is not UTF-8. A UTF-8 byte order
// mark at the start is skipped.
FolderTree readManifest(std::string_view text, std::string_view sourceName);

// The manifest text of entries, in name order of their paths (bytes compared), LF endings.
std::string writeManifest(std::vector<ManifestEntry> entries);

} // namespace tvt
