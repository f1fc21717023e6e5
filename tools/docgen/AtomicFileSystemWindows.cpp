// The system's calls of docgen's writer on Windows (AtomicFileSystem.h): wide names, and errno
// made of the system's own error codes.
#include "AtomicFileSystem.h"

#include "ConsoleOutput.h"

#include <cerrno>
#include <cstdint>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace docgen::atomic {

namespace {

int errnoOf(DWORD error)
{
    switch (error) {
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME: return ENOENT;
    case ERROR_ACCESS_DENIED: return EACCES;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return EBUSY;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_FILE_TOO_LARGE: return EFBIG;
    case ERROR_NOT_SAME_DEVICE: return EXDEV;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ENOMEM;
    case ERROR_TOO_MANY_OPEN_FILES: return EMFILE;
    default: return EIO;
    }
}

} // namespace

int createHeld(const NativePath& path)
{
    // A live writer's file is one that is open: a cleaner opens it sharing nothing, which fails
    // while this handle is open. The handle lets the file be renamed and removed meanwhile.
    const HANDLE handle =
        ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        errno = errnoOf(::GetLastError());
        return -1;
    }
    const int fd =
        ::_open_osfhandle(reinterpret_cast<std::intptr_t>(handle), _O_WRONLY | _O_BINARY);
    if (fd < 0) {
        ::CloseHandle(handle);
        ::DeleteFileW(path.c_str());
        errno = EMFILE;
    }
    return fd;
}

// A held handle on a link would keep the target from being replaced: always a copy.
Linked linkHeld(const NativePath&, const NativePath&, int&) { return Linked::NoLinks; }

int removeIfStale(const NativePath& path)
{
    // Opened sharing nothing, which fails while any writer has it open, and removed as it closes.
    const HANDLE handle =
        ::CreateFileW(path.c_str(), GENERIC_READ | DELETE, 0, nullptr, OPEN_EXISTING,
                      FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        return error == ERROR_SHARING_VIOLATION || error == ERROR_FILE_NOT_FOUND ||
                       error == ERROR_PATH_NOT_FOUND
                   ? 0
                   : errnoOf(error);
    }
    ::CloseHandle(handle);
    return 0;
}

bool renameOver(const NativeChar* from, const NativeChar* to)
{
    if (::MoveFileExW(from, to, MOVEFILE_REPLACE_EXISTING))
        return true;
    errno = errnoOf(::GetLastError());
    return false;
}

bool removeName(const NativeChar* path)
{
    if (::DeleteFileW(path))
        return true;
    errno = errnoOf(::GetLastError());
    return false;
}

int openToRead(const NativePath& path)
{
    return ::_wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

std::ptrdiff_t readSome(int fd, char* bytes, std::size_t size)
{
    return ::_read(fd, bytes, static_cast<unsigned>(size));
}

std::ptrdiff_t writeSome(int fd, const char* bytes, std::size_t size)
{
    return ::_write(fd, bytes, static_cast<unsigned>(size));
}

bool flushToDisk(int fd) { return ::_commit(fd) == 0; }

void closeFile(int fd) { ::_close(fd); }

void sayOnStandardError(const char* text, std::size_t size)
{
    if (!writeToErrorConsole(text, size))
        ::_write(2, text, static_cast<unsigned>(size));
}

} // namespace docgen::atomic
