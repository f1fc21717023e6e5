#pragma once

#include "AtomicFileSystem.h"

#include <filesystem>
#include <random>

// The files docgen's writer (AtomicFile.h) makes beside a target, and their names:
// .NAME.docgen-N.tmp, which isTemporaryFileName knows.
namespace docgen::atomic {

// The names of the temporary files beside a target: .NAME.docgen-N.tmp, N at random.
class TemporaryNames {
public:
    NativePath next(const std::filesystem::path& target);

private:
    std::mt19937_64 m_random{std::random_device{}()};
};

// Creates a temporary file beside the target, held as a live writer's; its descriptor, or -1
// and errno.
int createTemporary(TemporaryNames& names, const std::filesystem::path& target,
                    NativePath& created);

// Makes a second name beside the target for the file it is now, held as a live writer's: a
// hard link, or a copy where the file system has no links. Its descriptor, or -1 and errno
// (ENOENT when there is no target).
int createBackup(TemporaryNames& names, const std::filesystem::path& target, NativePath& backup);

} // namespace docgen::atomic
