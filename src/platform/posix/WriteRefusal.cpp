#include "platform/WriteRefusal.h"

#include <cerrno>
#include <system_error>

#include <unistd.h>

namespace tvt {

std::optional<std::string> refusalToWrite(const std::filesystem::path& folder)
{
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return std::generic_category().message(errno);
    return std::nullopt;
}

} // namespace tvt
