#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

// The system's calls of docgen's writer (AtomicFile.h), each giving errno on failure. A file is a
// C library descriptor on every system. The calls differ by system, one file each
// (AtomicFileSystemPosix.cpp, AtomicFileSystemWindows.cpp, chosen in CMakeLists.txt); what is
// built on them is the same everywhere (AtomicFileSystem.cpp).
namespace docgen::atomic {

using NativeChar = std::filesystem::path::value_type;
using NativePath = std::filesystem::path::string_type;

// The reason the system gives for an errno value, as the messages name it.
std::string reason(int error);

// ---- Files held as a live writer's, and the cleaner that leaves them alone ----------------------

// Creates a new file under the name, exclusively (never an existing file, never through a link
// planted under that name), held as a live writer's until it is closed. -1 and errno on
// failure; EEXIST also when a cleaner took the name in the moment of its making.
int createHeld(const NativePath& path);

// What linkHeld did.
enum class Linked {
    Held,      // the second name made, and its file open in fd and held as a live writer's
    NameTaken, // the name is another file's, or a cleaner took it at once: another name
    NoLinks,   // the file system (or the system) has no hard links: a copy instead
    Failed,    // errno says why
};
// Makes name a second name (a hard link) of the file at target, and opens it held as
// createHeld holds its files.
Linked linkHeld(const NativePath& target, const NativePath& name, int& fd);

// Removes the file when no live writer holds it. 0 when it is gone or held, otherwise why it
// could not be removed. A file that cannot even be opened to look is left as it is (0).
int removeIfStale(const NativePath& path);

// ---- Names --------------------------------------------------------------------------------------

// Renames from over to, replacing it. Async-signal-safe on POSIX.
bool renameOver(const NativeChar* from, const NativeChar* to);
// Removes the name. Async-signal-safe on POSIX.
bool removeName(const NativeChar* path);

// ---- Bytes --------------------------------------------------------------------------------------

// Opens an existing file for reading, never through a link where the system has them; -1.
int openToRead(const NativePath& path);
// As read(2) and write(2): the count of bytes, 0 at the end, or -1.
std::ptrdiff_t readSome(int fd, char* bytes, std::size_t size);
std::ptrdiff_t writeSome(int fd, const char* bytes, std::size_t size);
// Flushes what was written to the disk.
bool flushToDisk(int fd);
void closeFile(int fd);

// Writes a short text to the standard error as well as it can (a Windows console takes it as
// UTF-16). For the handler of an interrupt: async-signal-safe, nothing allocated.
void sayOnStandardError(const char* text, std::size_t size);

// ---- Built on the calls, the same on every system -----------------------------------------------

// Writes all the bytes and flushes them to the disk; the file stays open (and held). EFBIG
// past a file size limit, since SIGXFSZ is ignored meanwhile.
bool writeAndFlush(int fd, const std::string& bytes);
// Copies the bytes of the file at source into the descriptor.
bool copyInto(const NativePath& source, int fd);

} // namespace docgen::atomic
