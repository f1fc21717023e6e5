#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace docgen {

struct PendingFile {
    std::filesystem::path path;
    std::string bytes;
};

// Writes every file whole or none of them. Every target is checked first (one that is there and
// is not a regular file, such as a folder, a link or a device, is refused); every file then goes
// into a new temporary file of its own beside its target, created exclusively and flushed to
// the disk; only when all are written are they renamed into place, and should a rename fail,
// the targets already replaced are put back. When anything fails every target is as it was, and
// no temporary file is left, also on SIGINT and SIGTERM. Throws DocgenError naming the file and
// the reason the system gave.
void writeFilesAtomically(const std::vector<PendingFile>& files);

} // namespace docgen
