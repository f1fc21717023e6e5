#include "platform/windows/WindowsFileSystemService.h"

#include <string>

#include "platform/windows/WindowsApi.h"

namespace tvt {

bool WindowsFileSystemService::fileExists(std::string_view path)
{
    // A zero byte would cut the path short: the file tested would not be the one named.
    if (path.empty() || path.find('\0') != std::string_view::npos)
        return false;
    const DWORD attributes = ::GetFileAttributesA(std::string(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace tvt
