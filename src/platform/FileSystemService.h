#pragma once

#include <string_view>

namespace tvt {

// What the logic asks of the file system. Paths are in the system's narrow encoding.
class FileSystemService {
public:
    virtual ~FileSystemService() = default;

    // Whether a file (not a folder) exists at the path.
    virtual bool fileExists(std::string_view path) = 0;
};

} // namespace tvt
