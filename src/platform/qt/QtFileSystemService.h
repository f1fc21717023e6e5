#pragma once

#include "platform/FileSystemService.h"

namespace tvt {

class QtFileSystemService final : public FileSystemService {
public:
    bool fileExists(std::string_view path) override;
};

} // namespace tvt
