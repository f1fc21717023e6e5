#include "platform/FileDescriptor.h"

#include <cstdio>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

namespace tvt {

int openForReading(const std::filesystem::path& path)
{
    return ::_wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

bool statusOfDescriptor(int fd, DescriptorStatus& status)
{
    struct _stat64 info {};
    if (::_fstat64(fd, &info) != 0)
        return false;
    status.regular = (info.st_mode & _S_IFMT) == _S_IFREG;
    status.size = static_cast<std::uint64_t>(info.st_size);
    return true;
}

long long readFromDescriptor(int fd, char* bytes, std::size_t count)
{
    return ::_read(fd, bytes, static_cast<unsigned>(count));
}

long long seekDescriptor(int fd, long long offset) { return ::_lseeki64(fd, offset, SEEK_SET); }

void closeDescriptor(int fd) { ::_close(fd); }

} // namespace tvt
