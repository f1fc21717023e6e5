#pragma once

#include <cstdint>
#include <filesystem>
#include <system_error>

namespace tvt {

// What an entry of a folder is, and for a regular file its size.
struct EntryStatus {
    std::filesystem::file_type type = std::filesystem::file_type::none;
    std::uintmax_t size = 0;
    std::error_code error;
};

// What the entry itself is (a link is not followed): a regular file with its size, a folder, a
// link, or unknown for a FIFO, socket or device. One call to the system gives both where it can
// (an lstat), which also leaves no moment between them for the entry to change.
EntryStatus entryStatus(const std::filesystem::directory_entry& entry);

} // namespace tvt
