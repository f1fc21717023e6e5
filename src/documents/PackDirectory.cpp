#include "documents/PackDirectory.h"

#include "documents/Manifest.h"

#include <algorithm>
#include <array>

namespace tvt {

namespace {

constexpr std::uint64_t kTrailerSize = 9;
constexpr std::uint64_t kSmallestEntry = 12; // a path length, offset and length with no path

class PackReader {
public:
    PackReader(std::istream& in, std::uint64_t fileSize, std::string_view packName)
        : m_in(in), m_fileSize(fileSize), m_name(packName)
    {
    }

    [[noreturn]] void fail(const std::string& message) const
    {
        throw PackFormatError(m_name + ": " + message);
    }

    const std::string& name() const { return m_name; }

    void read(std::uint64_t offset, char* bytes, std::uint64_t count, const std::string& what)
    {
        if (offset > m_fileSize || count > m_fileSize - offset)
            fail(what + " runs past the end of the file");
        m_in.clear();
        m_in.seekg(static_cast<std::streamoff>(offset));
        m_in.read(bytes, static_cast<std::streamsize>(count));
        if (!m_in || static_cast<std::uint64_t>(m_in.gcount()) != count)
            fail(what + " cannot be read at byte " + std::to_string(offset));
    }

    std::uint32_t readU32(std::uint64_t offset, const std::string& what)
    {
        std::array<char, 4> bytes{};
        read(offset, bytes.data(), bytes.size(), what);
        std::uint32_t value = 0;
        for (std::size_t i = 4; i-- > 0;)
            value = (value << 8) | static_cast<unsigned char>(bytes[i]);
        return value;
    }

private:
    std::istream& m_in;
    std::uint64_t m_fileSize;
    std::string m_name;
};

// The directory read front to back through a buffer of its own: one read of the file for each
// megabyte, not a seek and a read for each field. It never holds more than a megabyte, however
// large a (sparse) file claims its directory to be.
class DirectoryCursor {
public:
    DirectoryCursor(PackReader& reader, std::uint64_t start, std::uint64_t end)
        : m_reader(reader), m_position(start), m_end(end)
    {
    }

    std::uint64_t position() const { return m_position; }
    std::uint64_t left() const { return m_end - m_position; }

    // The next count bytes (count <= left()).
    void take(char* out, std::uint64_t count, std::string_view what)
    {
        while (count > 0) {
            if (m_position < m_bufferStart || m_position >= m_bufferStart + m_buffer.size()) {
                const std::uint64_t chunk = std::min<std::uint64_t>(kChunk, m_end - m_position);
                m_buffer.resize(static_cast<std::size_t>(chunk));
                m_reader.read(m_position, m_buffer.data(), chunk, std::string(what));
                m_bufferStart = m_position;
            }
            const std::uint64_t at = m_position - m_bufferStart;
            const std::uint64_t n = std::min<std::uint64_t>(count, m_buffer.size() - at);
            std::copy_n(m_buffer.data() + at, n, out);
            out += n;
            count -= n;
            m_position += n;
        }
    }

    std::uint32_t takeU32(std::string_view what)
    {
        std::array<char, 4> bytes{};
        take(bytes.data(), bytes.size(), what);
        std::uint32_t value = 0;
        for (std::size_t i = 4; i-- > 0;)
            value = (value << 8) | static_cast<unsigned char>(bytes[i]);
        return value;
    }

private:
    static constexpr std::uint64_t kChunk = 1 << 20;
    PackReader& m_reader;
    std::uint64_t m_position;
    std::uint64_t m_end;
    std::vector<char> m_buffer;
    std::uint64_t m_bufferStart = 0;
};

} // namespace

PackContents readPack(std::istream& in, std::uint64_t fileSize, std::string_view packName)
{
    PackReader reader(in, fileSize, packName);
    if (fileSize < kTrailerSize)
        reader.fail("the file has " + std::to_string(fileSize) +
                    " bytes, fewer than the 9 of a pack's closing count, offset and flag");
    const std::uint64_t trailer = fileSize - kTrailerSize;
    const std::uint32_t count = reader.readU32(trailer, "the entry count");
    const std::uint32_t directory = reader.readU32(trailer + 4, "the directory offset");
    char flag = 0;
    reader.read(trailer + 8, &flag, 1, "the flag");
    if (flag != 0)
        reader.fail("the flag byte is " + std::to_string(static_cast<unsigned char>(flag)) +
                    ", not the 0 of a normal pack; this kind of pack is not read");
    if (directory > trailer)
        reader.fail("the directory offset " + std::to_string(directory) + " lies past byte " +
                    std::to_string(trailer) + ", where the closing count, offset and flag begin");
    if (count > (trailer - directory) / kSmallestEntry)
        reader.fail("the directory of " + std::to_string(count) + " entries cannot fit in the " +
                    std::to_string(trailer - directory) + " bytes between offset " +
                    std::to_string(directory) + " and the end");

    // Not reserved from the count: a sparse file can claim a directory of billions of entries.
    PackContents contents;
    std::vector<PackEntry>& entries = contents.entries;
    entries.reserve(std::min<std::uint32_t>(count, 1 << 16)); // and more as real entries come
    std::string raw; // the path of the entry being read, as the pack stores it
    std::uint32_t index = 0;
    const auto which = [&] {
        return "entry " + std::to_string(index) + " of " + std::to_string(count);
    };
    // The tree refuses a path stored twice and a name that is a file and a folder both.
    EntryTree tree([&](std::size_t) { return reader.name() + ": " + which() + " \"" + raw + "\""; },
                   "in entry");
    DirectoryCursor cursor(reader, directory, trailer);
    for (index = 1; index <= count; ++index) {
        // The messages name the entry; they are made only when one is needed.
        const auto within = [&](std::uint64_t bytes, const char* what) {
            if (bytes > cursor.left())
                reader.fail(which() + ": " + what + " runs past the end of the directory");
        };
        within(4, "the path length");
        const std::uint32_t length = cursor.takeU32("the directory");
        if (length > cursor.left())
            reader.fail(which() + ": the path of " + std::to_string(length) +
                        " bytes runs past the end of the directory");
        if (length > kLongestPath)
            reader.fail(which() + ": the path of " + std::to_string(length) +
                        " bytes is longer than the " + std::to_string(kLongestPath) +
                        " of any real tree");
        raw.assign(length, '\0');
        cursor.take(raw.data(), length, "the directory");
        const auto named = [&] { return which() + " \"" + raw + "\""; };
        within(8, "the data offset and length");
        const std::uint32_t offset = cursor.takeU32("the directory");
        const std::uint32_t size = cursor.takeU32("the directory");
        if (const std::string problem = relativePathProblem(raw); !problem.empty())
            reader.fail(named() + ": " + problem);
        if (static_cast<std::uint64_t>(offset) + size > directory)
            reader.fail(named() + ": its data (" + std::to_string(size) + " bytes at offset " +
                        std::to_string(offset) + ") runs past the end of the data area (" +
                        std::to_string(directory) + " bytes)");
        try {
            tree.add(raw, size, false, index);
        } catch (const ManifestError& error) {
            throw PackFormatError(error.what());
        }
        std::replace(raw.begin(), raw.end(), '\\', '/');
        entries.push_back({std::move(raw), offset, size});
    }
    contents.tree = tree.finish();
    return contents;
}

std::vector<PackEntry> readPackDirectory(std::istream& in, std::uint64_t fileSize,
                                         std::string_view packName)
{
    return readPack(in, fileSize, packName).entries;
}

} // namespace tvt
