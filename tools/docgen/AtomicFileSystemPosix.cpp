// The system's calls of docgen's writer on POSIX systems (AtomicFileSystem.h).
#include "AtomicFileSystem.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace docgen::atomic {

namespace {

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Takes the lock by which a cleaner knows a live writer holds the file (shared, so that two
// writers holding names of one file never wait for each other; the system drops it when the
// writer ends, however it ends), and checks that the name is still the file's: a cleaner that
// found the file in the moment before it was locked removes it, and the writer takes another
// name. A file system without locks holds nothing, and no cleaner can lock there either.
bool holdAsLive(int fd, const char* path)
{
    while (::flock(fd, LOCK_SH) != 0 && errno == EINTR) {
    }
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::lstat(path, &named) == 0 && sameFile(held, named);
}

} // namespace

int createHeld(const NativePath& path)
{
    const int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    if (!holdAsLive(fd, path.c_str())) {
        ::close(fd);
        errno = EEXIST;
        return -1;
    }
    return fd;
}

Linked linkHeld(const NativePath& target, const NativePath& name, int& fd)
{
    if (::link(target.c_str(), name.c_str()) == 0) {
        fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0 && holdAsLive(fd, name.c_str()))
            return Linked::Held;
        if (fd >= 0 || errno == ENOENT) { // a cleaner took it: another name
            if (fd >= 0)
                ::close(fd);
            fd = -1;
            return Linked::NameTaken;
        }
        const int saved = errno;
        ::unlink(name.c_str());
        errno = saved;
        return Linked::Failed;
    }
    if (errno == EEXIST)
        return Linked::NameTaken;
    if (errno != EPERM && errno != EXDEV && errno != EMLINK && errno != ENOSYS &&
        errno != EOPNOTSUPP && errno != ENOTSUP)
        return Linked::Failed;
    return Linked::NoLinks;
}

int removeIfStale(const NativePath& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return 0;
    int result = 0;
    struct stat held {};
    struct stat named {};
    // An exclusive lock is had only when no writer holds its shared one.
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::lstat(path.c_str(), &named) == 0 && sameFile(held, named) &&
        ::unlink(path.c_str()) != 0 && errno != ENOENT)
        result = errno;
    ::close(fd);
    return result;
}

bool renameOver(const NativeChar* from, const NativeChar* to) { return ::rename(from, to) == 0; }

bool removeName(const NativeChar* path) { return ::unlink(path) == 0; }

int openToRead(const NativePath& path)
{
    return ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
}

std::ptrdiff_t readSome(int fd, char* bytes, std::size_t size) { return ::read(fd, bytes, size); }

std::ptrdiff_t writeSome(int fd, const char* bytes, std::size_t size)
{
    return ::write(fd, bytes, size);
}

bool flushToDisk(int fd)
{
    while (::fsync(fd) != 0)
        if (errno != EINTR)
            return false;
    return true;
}

void closeFile(int fd) { ::close(fd); }

void sayOnStandardError(const char* text, std::size_t size)
{
    while (size > 0) {
        const ssize_t wrote = ::write(2, text, size);
        if (wrote <= 0)
            return;
        text += wrote;
        size -= static_cast<std::size_t>(wrote);
    }
}

} // namespace docgen::atomic
