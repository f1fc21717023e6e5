// Past a file size limit (ulimit -f) a write fails with "File too large" once the program has
// asked so, in place of the signal that ends it. POSIX only: Windows has no such limit.
#include "platform/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace tvt {
namespace {

namespace fs = std::filesystem;

enum class SignalAsked { Left, Failing };

// Run in a child (a death test): writes past a limit of 1024 bytes, and ends with 0 when the
// write past it failed as EFBIG, 1 when it did not.
[[noreturn]] void writePastTheLimit(const fs::path& file, SignalAsked asked)
{
    const struct rlimit limit = {1024, 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    if (asked == SignalAsked::Failing)
        failWritesPastFileSizeLimit();
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const std::string bytes(4096, 'x');
    const ssize_t first = ::write(fd, bytes.data(), bytes.size()); // up to the limit
    const ssize_t past = ::write(fd, bytes.data(), bytes.size());
    std::_Exit(first == 1024 && past < 0 && errno == EFBIG ? 0 : 1);
}

TEST(FileSizeLimit, AWritePastTheLimitFailsAsFileTooLargeInPlaceOfTheSignal)
{
    const fs::path file = fs::temp_directory_path() / "tvt-file-size-limit.txt";
    EXPECT_EXIT(writePastTheLimit(file, SignalAsked::Failing), ::testing::ExitedWithCode(0), "");
    // Without asking, the signal ends the process.
    EXPECT_EXIT(writePastTheLimit(file, SignalAsked::Left), ::testing::KilledBySignal(SIGXFSZ), "");
    fs::remove(file);
}

} // namespace
} // namespace tvt
