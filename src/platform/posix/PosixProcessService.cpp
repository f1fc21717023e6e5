#include "platform/posix/PosixProcessService.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tvt {

namespace {

void reportAndExit(int reportFd, int exitCode)
{
    const int error = errno;
    [[maybe_unused]] const ssize_t written = ::write(reportFd, &error, sizeof error);
    ::_exit(exitCode);
}

} // namespace

bool PosixProcessService::startProgram(std::string_view path)
{
    if (path.empty() || path.find('\0') != std::string_view::npos)
        return false;
    std::string program(path);
    char* const argv[] = {program.data(), nullptr};

    // The started program reports a failed exec through this pipe; a successful exec closes it.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return false;

    const pid_t middle = ::fork();
    if (middle < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    if (middle == 0) {
        // Only async-signal-safe calls from here on: the program may have other threads.
        ::close(report[0]);
        ::setsid();
        const pid_t child = ::fork();
        if (child < 0)
            reportAndExit(report[1], 1);
        if (child == 0) {
            ::execv(argv[0], argv);
            reportAndExit(report[1], 127);
        }
        // The program's parent ends now, so it is adopted and reaped by init.
        ::_exit(0);
    }

    ::close(report[1]);
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got = 0;
    do {
        got = ::read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    return got == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace tvt
