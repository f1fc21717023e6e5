#include "AtomicFile.h"

#include "ConsoleOutput.h"
#include "DocgenError.h"
#include "TerminalText.h"
#include "platform/Utf8Path.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <deque>
#include <iostream>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#include <mutex>
#include <windows.h>
#else
#include <sys/file.h>
#include <unistd.h>
#endif

namespace docgen {

namespace fs = std::filesystem;

namespace {

using NativeChar = fs::path::value_type;
using NativePath = fs::path::string_type;

std::string reason(int error) { return std::generic_category().message(error); }

std::string shown(const fs::path& path) { return shownPath(path); }

// What a target is when it is there and is not a regular file, or nothing.
const char* notARegularFile(const fs::path& target)
{
    std::error_code error;
    switch (fs::symlink_status(target, error).type()) {
    case fs::file_type::not_found:
    case fs::file_type::regular: return nullptr;
    case fs::file_type::directory: return "a folder";
    case fs::file_type::symlink: return "a symbolic link";
    case fs::file_type::block:
    case fs::file_type::character: return "a device";
    case fs::file_type::fifo: return "a FIFO";
    case fs::file_type::socket: return "a socket";
    default: return error ? nullptr : "not a regular file";
    }
}

// ---- The system's calls, each giving errno on failure ----------------------------------------

#ifdef _WIN32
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
#else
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
#endif

// Renames from over to, replacing it. Async-signal-safe on POSIX.
bool renameOver(const NativeChar* from, const NativeChar* to)
{
#ifdef _WIN32
    if (::MoveFileExW(from, to, MOVEFILE_REPLACE_EXISTING))
        return true;
    errno = errnoOf(::GetLastError());
    return false;
#else
    return ::rename(from, to) == 0;
#endif
}

// Removes the name. Async-signal-safe on POSIX.
bool removeName(const NativeChar* path)
{
#ifdef _WIN32
    if (::DeleteFileW(path))
        return true;
    errno = errnoOf(::GetLastError());
    return false;
#else
    return ::unlink(path) == 0;
#endif
}

void closeFile(int fd)
{
#ifdef _WIN32
    ::_close(fd);
#else
    ::close(fd);
#endif
}

// Creates a new file under the name, exclusively (never an existing file, never through a link
// planted under that name), held as a live writer's until it is closed. -1 and errno on
// failure; EEXIST also when a cleaner took the name in the moment of its making.
int createHeld(const NativePath& path)
{
#ifdef _WIN32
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
#else
    const int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    if (!holdAsLive(fd, path.c_str())) {
        ::close(fd);
        errno = EEXIST;
        return -1;
    }
    return fd;
#endif
}

// Writes all the bytes to the descriptor; errno on failure (EFBIG past a file size limit, since
// SIGXFSZ is ignored meanwhile).
bool writeAll(int fd, const char* bytes, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const std::size_t chunk = std::min<std::size_t>(size - done, 1u << 20);
#ifdef _WIN32
        const int wrote = ::_write(fd, bytes + done, static_cast<unsigned>(chunk));
#else
        const ssize_t wrote = ::write(fd, bytes + done, chunk);
#endif
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0) {
            if (wrote == 0)
                errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

// Writes all the bytes and flushes them to the disk; the file stays open (and held).
bool writeAndFlush(int fd, const std::string& bytes)
{
    if (!writeAll(fd, bytes.data(), bytes.size()))
        return false;
#ifdef _WIN32
    return ::_commit(fd) == 0;
#else
    while (::fsync(fd) != 0)
        if (errno != EINTR)
            return false;
    return true;
#endif
}

// Copies the bytes of the file at source into the descriptor.
bool copyInto(const NativePath& source, int fd)
{
#ifdef _WIN32
    const int in = ::_wopen(source.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
#else
    const int in = ::open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
#endif
    if (in < 0)
        return false;
    std::string buffer(1u << 16, '\0');
    bool ok = true;
    for (;;) {
#ifdef _WIN32
        const int got = ::_read(in, buffer.data(), static_cast<unsigned>(buffer.size()));
#else
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
#endif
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
    const int saved = errno;
    closeFile(in);
    errno = saved;
    return ok;
}

// ---- Names ------------------------------------------------------------------------------------

// The names of the temporary files beside a target: .NAME.docgen-N.tmp, N at random.
class TemporaryNames {
public:
    NativePath next(const fs::path& target)
    {
        std::string name = "."; // appended, not concatenated: GCC 12 warns wrongly on "." + name
        name += tvt::utf8Path(target.filename());
        name += ".docgen-";
        name += std::to_string(m_random() % 1000000000000ULL);
        name += ".tmp";
        return (target.parent_path() / tvt::pathFromUtf8(name)).native();
    }

private:
    std::mt19937_64 m_random{std::random_device{}()};
};

constexpr int kNameAttempts = 100;

// Creates a temporary file beside the target; its descriptor, or -1 and errno.
int createTemporary(TemporaryNames& names, const fs::path& target, NativePath& created)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        created = names.next(target);
        const int fd = createHeld(created);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Makes a second name beside the target for the file it is now, held as a live writer's: a
// hard link, or a copy where the file system has no links. Its descriptor, or -1 and errno
// (ENOENT when there is no target).
int makeBackup(TemporaryNames& names, const fs::path& target, NativePath& backup)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        backup = names.next(target);
#ifndef _WIN32
        if (::link(target.c_str(), backup.c_str()) == 0) {
            const int fd = ::open(backup.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0 && holdAsLive(fd, backup.c_str()))
                return fd;
            if (fd >= 0 || errno == ENOENT) { // a cleaner took it: another name
                if (fd >= 0)
                    ::close(fd);
                continue;
            }
            const int saved = errno;
            ::unlink(backup.c_str());
            errno = saved;
            return -1;
        }
        if (errno == EEXIST)
            continue;
        if (errno != EPERM && errno != EXDEV && errno != EMLINK && errno != ENOSYS &&
            errno != EOPNOTSUPP && errno != ENOTSUP)
            return -1;
#endif
        // No hard links here (on Windows a held handle on a link would keep the target from being
        // replaced): a copy.
        std::error_code error;
        if (!fs::exists(fs::symlink_status(target, error))) {
            errno = ENOENT;
            return -1;
        }
        const int fd = createHeld(backup);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        if (copyInto(target.native(), fd))
            return fd;
        const int saved = errno;
        closeFile(fd);
        removeName(backup.c_str());
        errno = saved;
        return -1;
    }
    errno = EEXIST;
    return -1;
}

// ---- Interrupts -------------------------------------------------------------------------------

#ifdef _WIN32
const int kHandledSignals[] = {SIGINT, SIGBREAK, SIGTERM};
// The Ctrl+C handler runs in a thread of its own: it waits for the step under way to be done.
std::mutex& stepsMutex()
{
    static std::mutex mutex;
    return mutex;
}
#else
const int kHandledSignals[] = {SIGINT, SIGTERM, SIGHUP};
sigset_t handledSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kHandledSignals)
        sigaddset(&set, signal);
    return set;
}
#endif

// While one lives, no handled signal interrupts this thread, so that a step and its record are
// taken together: the handler sees a step either not taken or taken and recorded.
class StepsUninterrupted {
public:
#ifdef _WIN32
    StepsUninterrupted() : m_lock(stepsMutex()) {}
#else
    StepsUninterrupted()
    {
        const sigset_t set = handledSignals();
        ::sigprocmask(SIG_BLOCK, &set, &m_previous);
    }
    ~StepsUninterrupted() { ::sigprocmask(SIG_SETMASK, &m_previous, nullptr); }
#endif
    StepsUninterrupted(const StepsUninterrupted&) = delete;
    StepsUninterrupted& operator=(const StepsUninterrupted&) = delete;

private:
#ifdef _WIN32
    std::lock_guard<std::mutex> m_lock;
#else
    sigset_t m_previous{};
#endif
};

// What a step left on the disk, and how it is undone.
enum class Left : unsigned char {
    Temporary,      // a temporary file: removed
    Backup,         // a second name of a target's old file: removed
    NewTarget,      // a target that was not there before: removed
    ReplacedTarget, // a target replaced: its old file put back from the second name
};

// A record that the signal handler reads: plain data, every text ready, nothing to allocate.
struct Record {
    Left left;
    const NativeChar* path;   // the file left
    const NativeChar* backup; // ReplacedTarget: the second name holding its old file
    std::size_t backupRecord; // ReplacedTarget: the record of that second name
    const char* shown;        // path, for messages
    std::size_t shownSize;
    const char* shownBackup;
    std::size_t shownBackupSize;
    int fd;        // the file held open (-1 when none or closed)
    bool keep;     // set by undo: the second name holds an old file that could not
                   // be put back
    int undoError; // set by undo: why it could not be undone, or 0
};

// Everything a run has left on the disk so far, in order. The records never move (the array is
// made for the most a run can take), and the handler reads only those below the count, which
// grows with each step taken.
class Plan {
public:
    explicit Plan(std::size_t files)
        : m_capacity(3 * files), m_records(std::make_unique<Record[]>(m_capacity))
    {
    }

    // Only while StepsUninterrupted.
    std::size_t add(Left left, NativePath path, int fd, const NativePath* backup = nullptr,
                    std::size_t backupRecord = 0)
    {
        if (static_cast<std::size_t>(m_count) == m_capacity)
            throw std::logic_error("more steps than planned");
        Record& record = m_records[static_cast<std::size_t>(m_count)];
        record = Record{};
        record.left = left;
        record.path = keepText(std::move(path));
        const std::string& text = keepShown(*m_natives.back());
        record.shown = text.c_str();
        record.shownSize = text.size();
        if (backup != nullptr) {
            record.backup = keepText(*backup);
            const std::string& backupText = keepShown(*m_natives.back());
            record.shownBackup = backupText.c_str();
            record.shownBackupSize = backupText.size();
            record.backupRecord = backupRecord;
        }
        record.fd = fd;
        std::atomic_signal_fence(std::memory_order_seq_cst);
        m_count = m_count + 1;
        return static_cast<std::size_t>(m_count) - 1;
    }

    Record& operator[](std::size_t index) { return m_records[index]; }
    std::size_t count() const { return static_cast<std::size_t>(m_count); }

    // Undoes every step, the last first. Async-signal-safe: renames and removals only, and in the
    // signal handler (said) a line on the standard error for each that fails.
    void undo(bool said)
    {
        const std::size_t count = static_cast<std::size_t>(m_count);
        for (std::size_t k = count; k-- > 0;) {
            Record& record = m_records[k];
            record.undoError = 0;
            bool done = true;
            switch (record.left) {
            case Left::Temporary:
            case Left::NewTarget: done = removeName(record.path) || errno == ENOENT; break;
            case Left::Backup:
                done = record.keep || removeName(record.path) || errno == ENOENT;
                break;
            case Left::ReplacedTarget:
                done = renameOver(record.backup, record.path);
                if (!done)
                    m_records[record.backupRecord].keep = true;
                break;
            }
            if (!done) {
                record.undoError = errno;
                if (said)
                    sayUndone(record);
            }
        }
    }

    // The outer run's plan, when runs are nested.
    Plan* outer = nullptr;

private:
    const NativeChar* keepText(NativePath text)
    {
        m_natives.push_back(std::make_unique<NativePath>(std::move(text)));
        return m_natives.back()->c_str();
    }
    const std::string& keepShown(const NativePath& native)
    {
        m_shown.push_back(shown(fs::path(native)));
        return m_shown.back();
    }

    static void say(const char* text, std::size_t size)
    {
#ifdef _WIN32
        if (!writeToErrorConsole(text, size))
            ::_write(2, text, static_cast<unsigned>(size));
#else
        while (size > 0) {
            const ssize_t wrote = ::write(2, text, size);
            if (wrote <= 0)
                return;
            text += wrote;
            size -= static_cast<std::size_t>(wrote);
        }
#endif
    }
    static void say(const char* text)
    {
        std::size_t size = 0;
        while (text[size] != '\0')
            ++size;
        say(text, size);
    }
    static void sayUndone(const Record& record)
    {
        say("docgen: ");
        say(record.shown, record.shownSize);
        if (record.left == Left::ReplacedTarget) {
            say(": its old file cannot be put back; it is kept as ");
            say(record.shownBackup, record.shownBackupSize);
        } else {
            say(": cannot be removed");
        }
        say("\n");
    }

    std::size_t m_capacity;
    std::unique_ptr<Record[]> m_records;
    volatile std::sig_atomic_t m_count = 0;
    std::deque<std::unique_ptr<NativePath>> m_natives;
    std::deque<std::string> m_shown;
};

// The plan of the run under way, for the signal handler.
Plan* volatile s_plan = nullptr;

void onInterrupt(int signal)
{
#ifdef _WIN32
    // A second Ctrl+C while the files are put back is not heeded (the C library has set the
    // default action for it, which would end the process at once).
    for (const int handled : kHandledSignals)
        std::signal(handled, SIG_IGN);
    // Never unlocked: the writing thread stops at its next step while the process ends.
    stepsMutex().lock();
#endif
    const int saved = errno;
    for (Plan* plan = s_plan; plan != nullptr; plan = plan->outer)
        plan->undo(true);
        // The signal's own end: the process is ended by it, as if there were no handler.
#ifdef _WIN32
    std::signal(signal, SIG_DFL);
    std::raise(signal);
#else
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal); // blocked until the handler returns, then the default action
#endif
    errno = saved;
}

// The signal handlers of a run: SIGINT and the rest put the files back as they were and end the
// process; one that was ignored when the run began stays ignored. SIGXFSZ is ignored, so that
// a file size limit fails a write (EFBIG) instead of ending the process. All are as they were
// after the run.
class InterruptHandlers {
public:
    InterruptHandlers()
    {
#ifdef _WIN32
        for (std::size_t i = 0; i < std::size(kHandledSignals); ++i) {
            m_previous[i] = std::signal(kHandledSignals[i], &onInterrupt);
            if (m_previous[i] == SIG_IGN)
                std::signal(kHandledSignals[i], SIG_IGN);
        }
#else
        struct sigaction handler {};
        handler.sa_handler = &onInterrupt;
        handler.sa_mask = handledSignals();
        for (std::size_t i = 0; i < std::size(kHandledSignals); ++i) {
            ::sigaction(kHandledSignals[i], nullptr, &m_previous[i]);
            if (m_previous[i].sa_handler != SIG_IGN)
                ::sigaction(kHandledSignals[i], &handler, nullptr);
        }
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGXFSZ, &ignore, &m_previousFileSize);
#endif
    }
    ~InterruptHandlers()
    {
#ifdef _WIN32
        for (std::size_t i = 0; i < std::size(kHandledSignals); ++i)
            std::signal(kHandledSignals[i], m_previous[i]);
#else
        ::sigaction(SIGXFSZ, &m_previousFileSize, nullptr);
        for (std::size_t i = 0; i < std::size(kHandledSignals); ++i)
            ::sigaction(kHandledSignals[i], &m_previous[i], nullptr);
#endif
    }
    InterruptHandlers(const InterruptHandlers&) = delete;
    InterruptHandlers& operator=(const InterruptHandlers&) = delete;

private:
#ifdef _WIN32
    void (*m_previous[std::size(kHandledSignals)])(int) = {};
#else
    struct sigaction m_previous[std::size(kHandledSignals)] = {};
    struct sigaction m_previousFileSize = {};
#endif
};

// ---- Stale temporary files --------------------------------------------------------------------

// Removes the file when no live writer holds it. 0 when it is gone or held, otherwise why it
// could not be removed. A file that cannot even be opened to look is left as it is (0).
int removeIfStale(const NativePath& path)
{
#ifdef _WIN32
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
#else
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
#endif
}

// Removes the temporary files of docgen's form from the folder that no live writer holds (left
// by a run killed outright); names on notes each that cannot be removed.
void removeStaleTemporaryFiles(const fs::path& folder, std::ostream& notes)
{
    std::vector<fs::path> found;
    std::error_code error;
    for (fs::directory_iterator entry(folder.empty() ? fs::path(".") : folder, error), end;
         !error && entry != end; entry.increment(error)) {
        std::error_code statusError;
        if (isTemporaryFileName(tvt::utf8Path(entry->path().filename())) &&
            fs::is_regular_file(entry->symlink_status(statusError)))
            found.push_back(entry->path());
    }
    for (const fs::path& path : found)
        if (const int failure = removeIfStale(path.native()))
            notes << "docgen: " << shown(path)
                  << ": a temporary file that an interrupted run of docgen left cannot be removed ("
                  << reason(failure) << ")\n";
}

// ---- A run ------------------------------------------------------------------------------------

class Run {
public:
    explicit Run(std::size_t files, std::ostream& notes) : m_plan(files), m_notes(notes)
    {
        StepsUninterrupted quiet;
        m_plan.outer = s_plan;
        s_plan = &m_plan;
    }
    ~Run()
    {
        if (m_open) // left by an exception of its own: undone all the same
            finish(true);
        // What fail() did not say: a second name left after a run that went well.
        for (std::size_t k = 0; k < m_plan.count(); ++k)
            if (m_plan[k].undoError != 0)
                m_notes << "docgen: " << m_plan[k].shown
                        << ": the old file, kept under this name while it was replaced, cannot be "
                           "removed ("
                        << reason(m_plan[k].undoError) << ")\n";
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    Plan& plan() { return m_plan; }

    // Every step undone; DocgenError with the message and whatever could not be undone.
    [[noreturn]] void fail(std::string message)
    {
        finish(true);
        std::string kept;
        std::string left;
        for (std::size_t k = 0; k < m_plan.count(); ++k) {
            Record& record = m_plan[k];
            if (record.undoError == 0)
                continue;
            const std::string path = shown(fs::path(record.path));
            if (record.left == Left::ReplacedTarget) {
                kept += "; " + path + " cannot be given its old file back (" +
                        reason(record.undoError) + "): it is kept as " +
                        shown(fs::path(record.backup));
            } else {
                left += left.empty() ? "; left behind, as they cannot be removed: " : ", ";
                left += path + " (" + reason(record.undoError) + ")";
            }
            record.undoError = 0; // said here, not again
        }
        throw DocgenError(message + kept + left);
    }

    // Every target in place: the second names go.
    void commit()
    {
        {
            StepsUninterrupted quiet;
            for (std::size_t k = 0; k < m_plan.count(); ++k) {
                Record& record = m_plan[k];
                if (record.left == Left::Backup && !removeName(record.path) && errno != ENOENT)
                    record.undoError = errno;
            }
            leave();
        }
        closeAll();
    }

private:
    void finish(bool undo)
    {
        {
            StepsUninterrupted quiet;
            if (undo)
                m_plan.undo(false);
            leave();
        }
        closeAll();
    }
    void leave()
    {
        s_plan = m_plan.outer;
        m_open = false;
    }
    void closeAll()
    {
        for (std::size_t k = 0; k < m_plan.count(); ++k)
            if (m_plan[k].fd >= 0) {
                closeFile(m_plan[k].fd);
                m_plan[k].fd = -1;
            }
    }

    Plan m_plan;
    std::ostream& m_notes;
    bool m_open = true;
};

} // namespace

bool isTemporaryFileName(std::string_view name)
{
    constexpr std::string_view marker = ".docgen-";
    constexpr std::string_view tail = ".tmp";
    if (name.empty() || name.front() != '.' || !name.ends_with(tail))
        return false;
    name.remove_suffix(tail.size());
    std::size_t digits = 0;
    while (digits < name.size() && name[name.size() - 1 - digits] >= '0' &&
           name[name.size() - 1 - digits] <= '9')
        ++digits;
    if (digits == 0 || digits > 20)
        return false;
    name.remove_suffix(digits);
    return name.size() > 1 + marker.size() && name.ends_with(marker);
}

void writeFilesAtomically(const std::vector<PendingFile>& files)
{
    writeFilesAtomically(files, standardStream(StandardStream::Error));
}

void writeFilesAtomically(const std::vector<PendingFile>& files, std::ostream& notes,
                          const WriteStepObserver& observer)
{
    const auto stepDone = [&](WriteStep step, std::size_t file) {
        if (observer)
            observer(step, file);
    };

    // 1. Every target is checked before anything is written: one that exists and is not a
    //    regular file is refused and left as it is.
    for (const PendingFile& file : files)
        if (const char* what = notARegularFile(file.path))
            throw DocgenError(shownPath(file.path) + ": is " + what +
                              ", not a regular file; it is left as it is");

    // 2. What runs killed outright left in the folders written into goes.
    std::set<fs::path> folders;
    for (const PendingFile& file : files)
        folders.insert(file.path.parent_path());
    for (const fs::path& folder : folders)
        removeStaleTemporaryFiles(folder, notes);

    // 3. Every file is written whole into a temporary file of its own beside its target, and
    //    flushed to the disk, before the first target is replaced. Each step is recorded as it
    //    is taken, so that a failure or a signal at any point undoes all taken so far.
    const InterruptHandlers handlers;
    Run run(files.size(), notes);
    Plan& plan = run.plan();
    TemporaryNames names;
    std::vector<std::size_t> temporaries(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        int fd = -1;
        int error = 0;
        {
            StepsUninterrupted quiet;
            NativePath created;
            fd = createTemporary(names, files[i].path, created);
            error = errno;
            if (fd >= 0)
                temporaries[i] = plan.add(Left::Temporary, std::move(created), fd);
        }
        if (fd < 0)
            run.fail(shownPath(files[i].path) + ": cannot be written (" + reason(error) + ")");
        stepDone(WriteStep::CreatedTemporary, i);
        if (!writeAndFlush(fd, files[i].bytes)) {
            error = errno;
            run.fail(shownPath(files[i].path) + ": cannot be written (" + reason(error) + ")");
        }
        stepDone(WriteStep::WroteTemporary, i);
    }

    // 4. Each target that exists gets a second name for its old file, so that it can be put
    //    back; all before the first rename, so that the renames follow one another closely.
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::vector<std::size_t> backups(files.size(), kNone);
    for (std::size_t i = 0; i < files.size(); ++i) {
        int fd = -1;
        int error = 0;
        {
            StepsUninterrupted quiet;
            NativePath backup;
            fd = makeBackup(names, files[i].path, backup);
            error = errno;
            if (fd >= 0)
                backups[i] = plan.add(Left::Backup, std::move(backup), fd);
        }
        if (fd < 0 && error == ENOENT)
            continue; // no target yet: nothing to put back
        if (fd < 0)
            run.fail(shownPath(files[i].path) + ": cannot be replaced (" + reason(error) + ")");
        stepDone(WriteStep::MadeBackup, i);
    }

    // 5. The targets are replaced one by one, each by a rename. Should one fail, the targets
    //    already replaced get their old files back, and those that were new go again.
    for (std::size_t i = 0; i < files.size(); ++i) {
        int error = 0;
        {
            StepsUninterrupted quiet;
            Record& temporary = plan[temporaries[i]];
            if (renameOver(temporary.path, files[i].path.c_str())) {
                // A target now, no longer a temporary file: closed, so that nothing of this run
                // keeps it from being replaced again (on Windows an open file cannot be).
                closeFile(temporary.fd);
                temporary.fd = -1;
                if (backups[i] == kNone) {
                    plan.add(Left::NewTarget, files[i].path.native(), -1);
                } else {
                    const NativePath backup = plan[backups[i]].path;
                    plan.add(Left::ReplacedTarget, files[i].path.native(), -1, &backup, backups[i]);
                }
            } else {
                error = errno;
            }
        }
        if (error != 0)
            run.fail(shownPath(files[i].path) + ": cannot be replaced (" + reason(error) + ")");
        stepDone(WriteStep::Replaced, i);
    }
    run.commit();
}

} // namespace docgen
