#pragma once

#include "platform/FileSystemService.h"

#include <set>
#include <string>
#include <vector>

namespace tvt {

// Files that exist by name; records every path asked about.
class FakeFileSystemService final : public FileSystemService {
public:
    bool fileExists(std::string_view path) override
    {
        asked.emplace_back(path);
        return files.contains(std::string(path));
    }

    std::set<std::string> files;
    std::vector<std::string> asked;
};

} // namespace tvt
