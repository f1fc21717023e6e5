#include "AtomicFile.h"

#include "DocgenCommand.h"
#include "platform/Utf8Path.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace docgen {

namespace fs = std::filesystem;

namespace {

std::string reason(int error) { return std::generic_category().message(error); }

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

// The temporary files that exist now, for the SIGINT and SIGTERM handler to remove as well. The
// list never grows past the capacity it is made with, so the handler never sees it move, and it
// reads only the entries published below the count.
class TemporaryFiles {
public:
    explicit TemporaryFiles(std::size_t capacity)
        : m_capacity(capacity), m_live(std::make_unique<std::atomic<bool>[]>(capacity))
    {
        m_paths.reserve(capacity);
        s_current = this;
        m_previousInt = std::signal(SIGINT, &TemporaryFiles::onSignal);
        m_previousTerm = std::signal(SIGTERM, &TemporaryFiles::onSignal);
    }
    ~TemporaryFiles()
    {
        std::signal(SIGINT, m_previousInt);
        std::signal(SIGTERM, m_previousTerm);
        s_current = nullptr;
        removeAll();
    }
    TemporaryFiles(const TemporaryFiles&) = delete;
    TemporaryFiles& operator=(const TemporaryFiles&) = delete;

    void add(const fs::path& path)
    {
        if (m_paths.size() == m_capacity)
            throw std::logic_error("more temporary files than planned");
        m_paths.push_back(path.native());
        m_live[m_paths.size() - 1].store(true);
        m_count.store(m_paths.size());
    }
    // A file that is temporary no longer (renamed into place) is not removed.
    void keep(std::size_t index) { m_live[index].store(false); }

private:
    void removeAll()
    {
        const std::size_t count = m_count.load();
        for (std::size_t i = 0; i < count; ++i)
            if (m_live[i].exchange(false))
                removeFile(m_paths[i].c_str());
    }
    static void removeFile(const fs::path::value_type* path)
    {
#ifdef _WIN32
        ::_wunlink(path);
#else
        ::unlink(path);
#endif
    }
    static void onSignal(int signal)
    {
        if (TemporaryFiles* files = s_current)
            files->removeAll();
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }

    std::size_t m_capacity;
    std::vector<fs::path::string_type> m_paths;
    std::unique_ptr<std::atomic<bool>[]> m_live;
    std::atomic<std::size_t> m_count{0};
    void (*m_previousInt)(int) = SIG_DFL;
    void (*m_previousTerm)(int) = SIG_DFL;
    static inline TemporaryFiles* s_current = nullptr;
};

// Creates a new file beside the target under a name of its own, exclusively (never an existing
// file, and never through a symbolic link planted under that name), and gives its descriptor.
int createExclusively(const fs::path& target, fs::path& created)
{
    std::random_device seed;
    std::mt19937_64 random(seed());
    std::string stem = "."; // appended, not concatenated: GCC 12 warns wrongly on "." + name
    stem += tvt::utf8Path(target.filename());
    stem += ".docgen-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string unique = std::to_string(random() % 1000000000000ULL);
        created = target.parent_path() / tvt::pathFromUtf8(stem + unique + ".tmp");
#ifdef _WIN32
        const int fd =
            ::_wopen(created.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY | _O_NOINHERIT,
                     _S_IREAD | _S_IWRITE);
#else
        const int fd =
            ::open(created.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0666);
#endif
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Writes all the bytes to the descriptor, flushes them to the disk and closes it; errno on failure.
bool writeAndClose(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    bool ok = true;
    while (ok && done < bytes.size()) {
        const std::size_t chunk = std::min<std::size_t>(bytes.size() - done, 1u << 20);
#ifdef _WIN32
        const int wrote = ::_write(fd, bytes.data() + done, static_cast<unsigned>(chunk));
#else
        const ssize_t wrote = ::write(fd, bytes.data() + done, chunk);
#endif
        if (wrote < 0 && errno == EINTR)
            continue;
        ok = wrote > 0;
        if (ok)
            done += static_cast<std::size_t>(wrote);
    }
#ifdef _WIN32
    ok = ok && ::_commit(fd) == 0;
    const int saved = errno;
    const bool closed = ::_close(fd) == 0;
#else
    ok = ok && ::fsync(fd) == 0;
    const int saved = errno;
    const bool closed = ::close(fd) == 0;
#endif
    if (!ok)
        errno = saved;
    return ok && closed;
}

} // namespace

void writeFilesAtomically(const std::vector<PendingFile>& files)
{
    // 1. Every target is checked before anything is written: one that exists and is not a
    //    regular file is refused and left as it is.
    for (const PendingFile& file : files)
        if (const char* what = notARegularFile(file.path))
            throw DocgenError(tvt::utf8Path(file.path) + ": is " + what +
                              ", not a regular file; it is left as it is");

    // 2. Every file is written whole into a temporary file of its own beside its target, and
    //    flushed to the disk, before the first target is replaced. Any failure so far leaves
    //    every target as it was; the temporary files go on every way out, SIGINT and SIGTERM
    //    included.
    TemporaryFiles temporaries(2 * files.size());
    std::vector<fs::path> written;
    for (const PendingFile& file : files) {
        fs::path temporary;
        const int fd = createExclusively(file.path, temporary);
        if (fd < 0)
            throw DocgenError(tvt::utf8Path(file.path) + ": cannot be written (" + reason(errno) +
                              ")");
        temporaries.add(temporary);
        written.push_back(temporary);
        if (!writeAndClose(fd, file.bytes))
            throw DocgenError(tvt::utf8Path(file.path) + ": cannot be written (" + reason(errno) +
                              ")");
    }

    // 3. The targets are replaced one by one, each by a rename. A target that existed is first
    //    linked (or copied) to a backup beside it; should a later rename fail, the targets already
    //    replaced are put back from their backups (or removed, when there was none), so that the
    //    files are again all as they were.
    std::vector<fs::path> backups(files.size());
    std::vector<bool> replaced(files.size(), false);
    const auto putBack = [&] {
        for (std::size_t j = 0; j < files.size(); ++j) {
            if (!replaced[j])
                continue;
            std::error_code ignored;
            if (backups[j].empty())
                fs::remove(files[j].path, ignored);
            else
                fs::rename(backups[j], files[j].path, ignored);
        }
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::error_code error;
        if (fs::exists(fs::symlink_status(files[i].path, error))) {
            fs::path backup;
            const int fd = createExclusively(files[i].path, backup);
            if (fd >= 0) {
                temporaries.add(backup);
#ifdef _WIN32
                ::_close(fd);
#else
                ::close(fd);
#endif
                fs::remove(backup, error);
                fs::create_hard_link(files[i].path, backup, error);
                if (error)
                    fs::copy_file(files[i].path, backup, fs::copy_options::overwrite_existing,
                                  error);
            } else {
                error = std::error_code(errno, std::generic_category());
            }
            if (error) {
                putBack();
                throw DocgenError(tvt::utf8Path(files[i].path) + ": cannot be replaced (" +
                                  error.message() + ")");
            }
            backups[i] = backup;
        }
        fs::rename(written[i], files[i].path, error);
        if (error) {
            putBack();
            throw DocgenError(tvt::utf8Path(files[i].path) + ": cannot be replaced (" +
                              error.message() + ")");
        }
        replaced[i] = true;
        temporaries.keep(i);
    }
    // All in place: the backups go with the temporary files' guard.
}

} // namespace docgen
