#include "documents/PackDirectory.h"

#include "documents/EntryTree.h"
#include "documents/ListingNumber.h"
#include "documents/QuotedField.h"
#include "documents/TreePath.h"

#include <algorithm>
#include <array>

namespace tvt {

namespace {

constexpr std::uint64_t kTrailerSize = 9;
constexpr std::uint64_t kSmallestEntry = 12; // a path length, offset and length with no path
// A directory that runs past its own end or past the file's is what a cut pack gives when its
// last bytes happen to read as a sound trailer.
constexpr const char* kCutOrDamaged = ": the file is cut short, or its directory is damaged";

std::string byteCount(std::uint64_t count)
{
    return formatListingNumber(count) + (count == 1 ? " byte" : " bytes");
}

std::string entryCount(std::uint64_t count)
{
    return formatListingNumber(count) + (count == 1 ? " entry" : " entries");
}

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
            fail(what + " cannot be read at byte " + formatListingNumber(offset));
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

PackContents readPack(std::istream& in, std::uint64_t fileSize, std::string_view packName,
                      const PackEntryVisitor& visit)
{
    PackReader reader(in, fileSize, packName);
    // A pack cut short (a download that stopped) ends in bytes of its data or directory, which
    // read as a trailer make no sense; whatever they claim is the best evidence there is.
    if (fileSize < kTrailerSize)
        reader.fail("the file is cut short, or is not a pack: it has " + byteCount(fileSize) +
                    ", fewer than the 9 of a pack's closing count, offset and flag");
    const std::uint64_t trailer = fileSize - kTrailerSize;
    const std::uint32_t count = reader.readU32(trailer, "the entry count");
    const std::uint32_t directory = reader.readU32(trailer + 4, "the directory offset");
    char flag = 0;
    reader.read(trailer + 8, &flag, 1, "the flag");
    // The directory and its smallest entries must fit between its offset and the trailer.
    if (const std::uint64_t needed = directory + kSmallestEntry * count + kTrailerSize;
        needed > fileSize)
        reader.fail("the file is cut short, or is not a pack of this kind: it has " +
                    byteCount(fileSize) +
                    ", but its closing count and offset claim a directory of " + entryCount(count) +
                    " at byte " + formatListingNumber(directory) + ", which needs at least " +
                    byteCount(needed));
    // A pack of no entries is its 9 closing bytes alone. A file whose last 9 bytes are zeros
    // (a cut in a run of zeros, or a download that stopped in a file made to its full size first)
    // reads as just such a directory.
    if (count == 0 && trailer > 0)
        reader.fail("the file is cut short, or is not a pack of this kind: it has " +
                    byteCount(fileSize) + ", but its closing count and offset claim a directory " +
                    "of 0 entries at byte " + formatListingNumber(directory) + ", which leaves " +
                    byteCount(trailer) + " that belong to no entry");
    if (flag != 0)
        reader.fail(
            "the flag byte is " + std::to_string(static_cast<unsigned char>(flag)) +
            ", not the 0 of a normal pack: the file is cut short, or is a kind of pack that is not read");

    // Not reserved from the count: a sparse file can claim a directory of billions of entries.
    PackContents contents;
    std::vector<PackEntry>& entries = contents.entries;
    if (!visit)
        entries.reserve(std::min<std::uint32_t>(count, 1 << 16)); // and more as entries come
    std::string raw; // the path of the entry being read, as the pack stores it
    std::uint32_t index = 0;
    const auto which = [&] {
        return "entry " + formatListingNumber(index) + " of " + formatListingNumber(count);
    };
    // The tree refuses a path stored twice and a name that is a file and a folder both.
    EntryTree tree(
        [&](std::size_t) { return reader.name() + ": " + which() + " " + quotedField(raw); },
        "in entry");
    DirectoryCursor cursor(reader, directory, trailer);
    for (index = 1; index <= count; ++index) {
        // The messages name the entry; they are made only when one is needed.
        const auto within = [&](std::uint64_t bytes, const char* what) {
            if (bytes > cursor.left())
                reader.fail(which() + ": " + what + " runs past the end of the directory" +
                            kCutOrDamaged);
        };
        within(4, "the path length");
        const std::uint32_t length = cursor.takeU32("the directory");
        if (length > cursor.left())
            reader.fail(which() + ": the path of " + byteCount(length) +
                        " runs past the end of the directory" + kCutOrDamaged);
        if (length > kLongestPath)
            reader.fail(which() + ": the path of " + byteCount(length) + " is longer than the " +
                        formatListingNumber(kLongestPath) + " of any real tree");
        raw.assign(length, '\0');
        cursor.take(raw.data(), length, "the directory");
        const auto named = [&] { return which() + " " + quotedField(raw); };
        within(8, "the data offset and length");
        const std::uint32_t offset = cursor.takeU32("the directory");
        const std::uint32_t size = cursor.takeU32("the directory");
        if (const std::string problem = relativePathProblem(raw); !problem.empty())
            reader.fail(named() + ": " + problem);
        // Data past the file's end is what a cut shows where the trailer happens to make sense.
        const std::uint64_t end = std::uint64_t(offset) + size;
        if (end > fileSize)
            reader.fail(named() + ": its data (" + byteCount(size) + " at offset " +
                        formatListingNumber(offset) + ") runs past the end of the file (" +
                        byteCount(fileSize) + ")" + kCutOrDamaged);
        if (end > directory)
            reader.fail(named() + ": its data (" + byteCount(size) + " at offset " +
                        formatListingNumber(offset) + ") runs past the end of the data area (" +
                        byteCount(directory) + ")");
        try {
            tree.add(raw, size, false, index);
        } catch (const TreeError& error) {
            throw PackFormatError(error.what());
        }
        std::replace(raw.begin(), raw.end(), '\\', '/');
        if (visit)
            visit(raw, offset, size);
        else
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
