#include "platform/EntryStatus.h"

#include <cerrno>

#include <sys/stat.h>

namespace tvt {

namespace fs = std::filesystem;

EntryStatus entryStatus(const fs::directory_entry& entry)
{
    EntryStatus got;
    struct stat info {};
    if (::lstat(entry.path().c_str(), &info) != 0) {
        got.error.assign(errno, std::generic_category());
        return got;
    }
    if (S_ISLNK(info.st_mode))
        got.type = fs::file_type::symlink;
    else if (S_ISDIR(info.st_mode))
        got.type = fs::file_type::directory;
    else if (S_ISREG(info.st_mode)) {
        got.type = fs::file_type::regular;
        got.size = static_cast<std::uintmax_t>(info.st_size);
    } else
        got.type = fs::file_type::unknown; // a FIFO, socket or device: left out all the same
    return got;
}

} // namespace tvt
