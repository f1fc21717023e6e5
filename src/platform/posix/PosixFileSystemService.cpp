#include "platform/posix/PosixFileSystemService.h"

#include <string>

#include <sys/stat.h>

namespace tvt {

bool PosixFileSystemService::fileExists(std::string_view path)
{
    // A zero byte would cut the path short: the file tested would not be the one named.
    if (path.empty() || path.find('\0') != std::string_view::npos)
        return false;
    struct stat status {};
    return ::stat(std::string(path).c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

} // namespace tvt
