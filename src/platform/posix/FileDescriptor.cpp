#include "platform/FileDescriptor.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tvt {

int openForReading(const std::filesystem::path& path)
{
    // Without O_NONBLOCK, a FIFO put in place of the file after it was looked at would hold the
    // open until some writer came.
    return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

bool statusOfDescriptor(int fd, DescriptorStatus& status)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return false;
    status.regular = S_ISREG(info.st_mode);
    status.size = static_cast<std::uint64_t>(info.st_size);
    return true;
}

long long readFromDescriptor(int fd, char* bytes, std::size_t count)
{
    ssize_t got = 0;
    do {
        got = ::read(fd, bytes, count);
    } while (got < 0 && errno == EINTR);
    return got;
}

long long seekDescriptor(int fd, long long offset) { return ::lseek(fd, offset, SEEK_SET); }

void closeDescriptor(int fd) { ::close(fd); }

} // namespace tvt
