#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace tvt {

// A file read through the C library's descriptors, whose calls and flags differ by name on
// Windows. Each call fails as the C library's own does: -1 (a negative count, false) with errno
// set.

// What an open file is: whether it is a regular file, and its size in bytes.
struct DescriptorStatus {
    bool regular = false;
    std::uint64_t size = 0;
};

// Opens path for reading, in binary, not inherited by a program started later. Elsewhere than on
// Windows, also without waiting for a writer should a FIFO have been put there, and never as the
// process's controlling terminal.
int openForReading(const std::filesystem::path& path);

// What the open file fd is; false when the system cannot say.
bool statusOfDescriptor(int fd, DescriptorStatus& status);

// Reads up to count bytes at the file's offset: how many were read, 0 at its end (a read that a
// signal interrupted is made again).
long long readFromDescriptor(int fd, char* bytes, std::size_t count);

// Moves the file's offset to offset bytes from its start: the new offset.
long long seekDescriptor(int fd, long long offset);

void closeDescriptor(int fd);

} // namespace tvt
