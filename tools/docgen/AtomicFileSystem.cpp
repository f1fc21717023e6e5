/*
 * Carries whole files over system calls that may move fewer bytes than asked, retrying on EINTR
 * and leaving the reason for a false result in errno.
 */
#include "AtomicFileSystem.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace docgen::atomic {

namespace {

// Writes all the bytes to the descriptor; errno on failure.
bool writeAll(int fd, const char* bytes, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        // At most 1 MiB goes per call, which also fits the narrower count Windows takes: 2.5 MiB
        // needs at least three calls.
        const std::size_t chunk = std::min<std::size_t>(size - done, 1u << 20);
        const std::ptrdiff_t wrote = writeSome(fd, bytes + done, chunk);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0) {
            // A write of zero bytes sets no errno of its own, so the caller would otherwise report
            // a leftover reason.
            if (wrote == 0)
                errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

} // namespace

std::string reason(int error) { return std::generic_category().message(error); }

bool writeAndFlush(int fd, const std::string& bytes)
{
    if (!writeAll(fd, bytes.data(), bytes.size()))
        return false;
    return flushToDisk(fd);
}

bool copyInto(const NativePath& source, int fd)
{
    const int in = openToRead(source);
    if (in < 0)
        return false;
    std::string buffer(1u << 16, '\0');
    bool ok = true;
    for (;;) {
        const std::ptrdiff_t got = readSome(in, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        if (!writeAll(fd, buffer.data(), static_cast<std::size_t>(got))) {
            ok = false;
            break;
        }
    }
    // Closing may change errno, which must still tell why the read or write failed.
    const int saved = errno;
    closeFile(in);
    errno = saved;
    return ok;
}

} // namespace docgen::atomic
