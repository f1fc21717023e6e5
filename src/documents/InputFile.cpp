/*
 * Opens a named file for reading as a stream and, for callers that want it whole, reads it into a
 * string under a size limit. A path is first checked by name, then opened, then checked again
 * through its descriptor; only then does an Open take over the descriptor, the size and the
 * stream. Reads on that stream go through FileBuffer, which turns a failed read into an
 * InputFileError naming the file. The whole-file reader is built on the same stream, so both ways
 * of reading report failures alike.
 */
#include "documents/InputFile.h"

#include "documents/QuotedField.h"

#include "platform/FileDescriptor.h"
#include "platform/Utf8Path.h"

#include <array>
#include <cerrno>
#include <streambuf>
#include <system_error>

namespace tvt {

namespace fs = std::filesystem;

namespace {

// An error of 0 means the failing call left no reason, so it is reported as EIO rather than as
// success.
std::string reasonOf(int error) { return std::generic_category().message(error ? error : EIO); }

std::string mebibytes(std::uint64_t bytes)
{
    // Rounds up, so a file one byte over a limit of 256 MiB is shown as 257 MiB and not as the
    // limit itself.
    const std::string digits = std::to_string((bytes + (std::uint64_t{1} << 20) - 1) >> 20);
    std::string grouped;
    for (std::size_t at = 0; at < digits.size(); ++at) {
        // A comma goes in wherever a multiple of three digits is left: "1234" gets one before the
        // "2", giving "1,234".
        if (at > 0 && (digits.size() - at) % 3 == 0)
            grouped += ',';
        grouped += digits[at];
    }
    return grouped + " MiB";
}

// The stream's buffer: reads the open file in blocks, seeks on demand, and throws a failed read
// as InputFileError, which the stream passes on (its exceptions include badbit).
class FileBuffer : public std::streambuf {
public:
    FileBuffer(int fd, std::string shown) : m_fd(fd), m_shown(std::move(shown)) {}

protected:
    int_type underflow() override
    {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        const long long got = readFromDescriptor(m_fd, m_block.data(), m_block.size());
        if (got < 0)
            throw InputFileError(m_shown + ": cannot be read (" + reasonOf(errno) + ")");
        // At the end the old block and offsets stay as they are, so the position still comes out
        // as the end of the file.
        if (got == 0)
            return traits_type::eof();
        m_blockStart = m_next;
        m_next += got;
        setg(m_block.data(), m_block.data(), m_block.data() + got);
        return traits_type::to_int_type(*gptr());
    }

    pos_type seekoff(off_type offset, std::ios_base::seekdir from,
                     std::ios_base::openmode which) override
    {
        // The descriptor is already at the end of the block, so the reader's place is counted from
        // the block's start: 100 characters into a block that began at 65,536 is 65,636.
        const long long here = m_blockStart + (gptr() - eback());
        if (from == std::ios_base::cur)
            return seekpos(pos_type(here + offset), which);
        if (from == std::ios_base::beg)
            return seekpos(pos_type(offset), which);
        return pos_type(off_type(-1)); // from the end: no reader of ours asks for it
    }

    pos_type seekpos(pos_type position, std::ios_base::openmode which) override
    {
        const long long to = static_cast<long long>(position);
        // A refused or failed seek returns before the block or the offsets change.
        if (!(which & std::ios_base::in) || to < 0 || seekDescriptor(m_fd, to) != to)
            return pos_type(off_type(-1));
        m_blockStart = m_next = to;
        // Leaves the block empty, so the next read calls underflow and fetches from the new
        // offset.
        setg(m_block.data(), m_block.data(), m_block.data());
        return position;
    }

private:
    int m_fd;
    std::string m_shown;
    long long m_blockStart = 0; // the file offset of the block's first byte
    long long m_next = 0;       // the file offset the next read starts at
    std::array<char, 64 * 1024> m_block{};
};

// Why path cannot be opened as a regular file, or "" when it can be tried.
std::string refusalOf(const fs::path& path)
{
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // Tested before error, which may be set as well for a missing file. Since status follows
    // links, a link whose target is gone also ends here.
    if (status.type() == fs::file_type::not_found) {
        std::error_code linkError;
        if (fs::is_symlink(fs::symlink_status(path, linkError))) {
            const fs::path target = fs::read_symlink(path, linkError);
            return "a link to " +
                   (linkError ? std::string("nothing") : shownPath(utf8Path(target))) +
                   ", which is not there";
        }
        return "no such file";
    }
    if (error)
        return "cannot be read (" + error.message() + ")";
    if (status.type() == fs::file_type::directory)
        return "a folder, not a file";
    if (status.type() != fs::file_type::regular)
        return "not a regular file";
    return {};
}

} // namespace

struct InputFile::Open {
    Open(int file, std::uint64_t bytes, std::string shown)
        : fd(file), size(bytes), buffer(file, std::move(shown)), stream(&buffer)
    {
        // Without this the stream would swallow the exception and only set badbit, and a failed
        // read could pass for the end of the file.
        stream.exceptions(std::ios_base::badbit);
    }
    ~Open() { closeDescriptor(fd); }
    Open(const Open&) = delete;
    Open& operator=(const Open&) = delete;

    int fd;
    std::uint64_t size;
    // Declared before stream, which holds a pointer to it, so that it is built first and destroyed
    // last.
    FileBuffer buffer;
    std::istream stream;
};

InputFile::InputFile(const fs::path& path)
{
    const std::string shown = shownPath(utf8Path(path));
    const auto fail = [&](const std::string& why) { throw InputFileError(shown + ": " + why); };
    if (const std::string refusal = refusalOf(path); !refusal.empty())
        fail(refusal);
    // Cleared so that an older error is not given as the reason if opening fails without setting
    // one.
    errno = 0;
    const int fd = openForReading(path);
    if (fd < 0)
        fail("cannot be opened (" + reasonOf(errno) + ")");
    DescriptorStatus status;
    if (!statusOfDescriptor(fd, status) || !status.regular) {
        // Kept before closing, which may overwrite errno. The descriptor is closed here because no
        // Open owns it yet.
        const int error = errno;
        closeDescriptor(fd);
        fail(error ? "cannot be read (" + reasonOf(error) + ")" : "not a regular file");
    }
    m_open = std::make_unique<Open>(fd, status.size, shown);
}

InputFile::~InputFile() = default;

std::uint64_t InputFile::size() const { return m_open->size; }

std::istream& InputFile::stream() { return m_open->stream; }

std::string readInputFile(const fs::path& path, std::uint64_t limit)
{
    InputFile file(path);
    const auto tooLarge = [&](const std::string& how) {
        return InputFileError(shownPath(utf8Path(path)) + ": " + how +
                              ", and no document, manifest or " + "dump may be over " +
                              mebibytes(limit));
    };
    if (file.size() > limit)
        throw tooLarge("too large (" + mebibytes(file.size()) + ")");
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(file.size()));
    std::array<char, 64 * 1024> block{};
    // Read up to one byte past the limit: a file may grow as it is read, or (as some files of the
    // system do) say it is empty and still have bytes.
    while (bytes.size() <= limit) {
        file.stream().read(block.data(), static_cast<std::streamsize>(block.size()));
        const std::streamsize got = file.stream().gcount();
        bytes.append(block.data(), static_cast<std::size_t>(got));
        // A stream read stops short only at the end of the file, so a full block means another
        // try. A file of exactly two blocks takes a third read, which gets 0 bytes.
        if (got < static_cast<std::streamsize>(block.size()))
            break;
    }
    if (bytes.size() > limit)
        throw tooLarge("grew past the limit as it was read");
    return bytes;
}

} // namespace tvt
