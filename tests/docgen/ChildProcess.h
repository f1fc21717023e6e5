#pragma once

// A child process for a test: a function run in a fork of the test program, a channel of lines
// both ways between it and the test, and how it ended. POSIX only.
#ifndef _WIN32

#include <cerrno>
#include <csignal>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace docgen {

// One end of a pipe read line by line.
class LineReader {
public:
    explicit LineReader(int fd) : m_fd(fd) {}

    // The next line without its line break; what is left (maybe "") once the pipe ends.
    std::string nextLine()
    {
        for (;;) {
            const std::size_t end = m_buffered.find('\n');
            if (end != std::string::npos) {
                std::string line = m_buffered.substr(0, end);
                m_buffered.erase(0, end + 1);
                return line;
            }
            char bytes[4096];
            const ssize_t got = m_fd < 0 ? 0 : ::read(m_fd, bytes, sizeof bytes);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                std::string rest;
                rest.swap(m_buffered);
                return rest;
            }
            m_buffered.append(bytes, static_cast<std::size_t>(got));
        }
    }
    // Everything not read yet, up to the end of the pipe.
    std::string rest()
    {
        std::string all;
        all.swap(m_buffered);
        char bytes[4096];
        for (;;) {
            const ssize_t got = m_fd < 0 ? 0 : ::read(m_fd, bytes, sizeof bytes);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return all;
            all.append(bytes, static_cast<std::size_t>(got));
        }
    }

private:
    int m_fd;
    std::string m_buffered;
};

inline void writeLine(int fd, const std::string& line)
{
    const std::string bytes = line + "\n";
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return;
        done += static_cast<std::size_t>(wrote);
    }
}

// The child's side of the channel.
class ChildChannel {
public:
    ChildChannel(int fromParent, int toParent) : m_reader(fromParent), m_toParent(toParent) {}
    void say(const std::string& line) const { writeLine(m_toParent, line); }
    std::string nextLine() { return m_reader.nextLine(); }
    int toParent() const { return m_toParent; }

private:
    LineReader m_reader;
    int m_toParent;
};

// How a child ended: by exit with a status, or by a signal.
struct ChildEnd {
    int exitStatus = -1;
    int signal = 0;
};

class ChildProcess {
public:
    // Starts body in a child process. The child exits with what body returns; when body throws,
    // it says "threw: " and the exception's text, and exits with 99. Nothing of the test
    // program's own ending (gtest's, the sanitizers') runs in the child.
    explicit ChildProcess(const std::function<int(ChildChannel&)>& body)
    {
        int down[2];
        int up[2];
        if (::pipe(down) != 0 || ::pipe(up) != 0)
            throw std::runtime_error("no pipe for a child process");
        m_pid = ::fork();
        if (m_pid < 0)
            throw std::runtime_error("no child process");
        if (m_pid == 0) {
            ::close(down[1]);
            ::close(up[0]);
            ChildChannel channel(down[0], up[1]);
            int status = 99;
            try {
                status = body(channel);
            } catch (const std::exception& error) {
                channel.say(std::string("threw: ") + error.what());
            }
            ::_exit(status);
        }
        ::close(down[0]);
        ::close(up[1]);
        m_toChild = down[1];
        m_fromChild = up[0];
        m_reader = LineReader(m_fromChild);
    }
    ~ChildProcess()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            wait();
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    std::string nextLine() { return m_reader.nextLine(); }
    void say(const std::string& line) { writeLine(m_toChild, line); }

    // Ends the channel to the child, waits for it to end, and gives what it said that was not
    // read yet.
    ChildEnd wait(std::string* rest = nullptr)
    {
        closeChannelToChild();
        const std::string left = m_reader.rest();
        if (rest != nullptr)
            *rest = left;
        ChildEnd end;
        int status = 0;
        while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        m_pid = -1;
        if (WIFEXITED(status))
            end.exitStatus = WEXITSTATUS(status);
        else if (WIFSIGNALED(status))
            end.signal = WTERMSIG(status);
        ::close(m_fromChild);
        m_fromChild = -1;
        return end;
    }

private:
    void closeChannelToChild()
    {
        if (m_toChild >= 0)
            ::close(m_toChild);
        m_toChild = -1;
    }

    pid_t m_pid = -1;
    int m_toChild = -1;
    int m_fromChild = -1;
    LineReader m_reader{-1};
};

} // namespace docgen

#endif
