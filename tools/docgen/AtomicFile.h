#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace docgen {

struct PendingFile {
    std::filesystem::path path;
    std::string bytes;
};

// Writes every file whole or none of them: each goes to a temporary file beside its target
// first, and only when all are written are they renamed into place. A file that existed is
// left as it was when anything fails. Throws DocgenError naming the file.
void writeFilesAtomically(const std::vector<PendingFile>& files);

} // namespace docgen
