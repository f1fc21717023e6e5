#include "documents/PackDirectory.h"

#include "documents/Manifest.h"

#include <array>
#include <unordered_map>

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

} // namespace

std::vector<PackEntry> readPackDirectory(std::istream& in, std::uint64_t fileSize, std::string_view packName)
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
        reader.fail("the directory offset " + std::to_string(directory) +
                    " lies past byte " + std::to_string(trailer) +
                    ", where the closing count, offset and flag begin");
    if (count > (trailer - directory) / kSmallestEntry)
        reader.fail("the directory of " + std::to_string(count) + " entries cannot fit in the " +
                    std::to_string(trailer - directory) + " bytes between offset " +
                    std::to_string(directory) + " and the end");

    std::vector<PackEntry> entries;
    entries.reserve(count);
    std::unordered_map<std::string, std::uint32_t> seen;
    std::uint64_t position = directory;
    for (std::uint32_t index = 1; index <= count; ++index) {
        const std::string which = "entry " + std::to_string(index) + " of " + std::to_string(count);
        const auto within = [&](std::uint64_t bytes, const std::string& what) {
            if (bytes > trailer - position)
                reader.fail(which + ": " + what + " runs past the end of the directory");
        };
        within(4, "the path length");
        const std::uint32_t length = reader.readU32(position, which + ": the path length");
        position += 4;
        within(length, "the path of " + std::to_string(length) + " bytes");
        std::string path(length, '\0');
        reader.read(position, path.data(), length, which + ": the path");
        position += length;
        const std::string named = which + " \"" + path + "\"";
        within(8, "the data offset and length");
        const std::uint32_t offset = reader.readU32(position, named + ": the data offset");
        const std::uint32_t size = reader.readU32(position + 4, named + ": the data length");
        position += 8;
        if (const std::string problem = relativePathProblem(path); !problem.empty())
            reader.fail(named + ": " + problem);
        if (static_cast<std::uint64_t>(offset) + size > directory)
            reader.fail(named + ": its data (" + std::to_string(size) + " bytes at offset " +
                        std::to_string(offset) + ") runs past the end of the data area (" +
                        std::to_string(directory) + " bytes)");
        std::string normal = withForwardSlashes(path);
        if (const auto [it, inserted] = seen.emplace(normal, index); !inserted)
            reader.fail(named + ": the path is stored again (first in entry " + std::to_string(it->second) + ")");
        entries.push_back({std::move(normal), offset, size});
    }
    return entries;
}

} // namespace tvt
