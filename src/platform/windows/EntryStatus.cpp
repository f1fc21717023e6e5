#include "platform/EntryStatus.h"

namespace tvt {

namespace fs = std::filesystem;

// No one call gives both here: the type of the entry itself, then a regular file's size.
EntryStatus entryStatus(const fs::directory_entry& entry)
{
    EntryStatus got;
    const fs::file_status status = entry.symlink_status(got.error);
    got.type = status.type();
    if (!got.error && got.type == fs::file_type::regular)
        got.size = entry.file_size(got.error);
    return got;
}

} // namespace tvt
