#include "documents/PackDirectory.h"
#include "support/TestPacks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>
#include <streambuf>

namespace tvt {
namespace {

std::vector<PackEntry> read(const std::string& bytes)
{
    std::istringstream in(bytes);
    return readPackDirectory(in, bytes.size(), "pack003.vpk");
}

std::string failure(const std::string& bytes)
{
    try {
        read(bytes);
    } catch (const PackFormatError& error) {
        return error.what();
    }
    return "no error";
}

TEST(PackDirectory, ReadsEveryEntryWithItsPlaceAndLength)
{
    const std::string pack = makePack({{"materials\\models\\a b.vmt", "12345"},
                                       {"sound/null.wav", ""},
                                       {"sound/area/x.wav", std::string(300, 'w')}});
    EXPECT_EQ(read(pack), (std::vector<PackEntry>{{"materials/models/a b.vmt", 0, 5},
                                                  {"sound/null.wav", 5, 0},
                                                  {"sound/area/x.wav", 5, 300}}));
    EXPECT_TRUE(read(makePack({})).empty());
}

TEST(PackDirectory, RefusesDamagedPacksNamingTheFileAndEntry)
{
    const std::string good = makePack({{"a/one.vmt", "0123456789"}, {"a/two.vmt", "xy"}});
    const std::size_t directory = 12;
    const auto patched = [&](std::size_t at, std::uint32_t value) {
        return withU32At(good, at, value);
    };
    const std::size_t trailer = good.size() - 9;
    std::string deep;
    for (int i = 0; i < 257; ++i)
        deep += "d/";
    deep += "a.vmt";
    struct Case {
        std::string bytes;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"abcd",
         "pack003.vpk: the file is cut short, or is not a pack: it has 4 bytes, fewer than the 9 of a pack's closing count, offset and flag"},
        {patched(trailer + 4, 5000),
         "pack003.vpk: the file is cut short, or is not a pack of this kind: it has 63 bytes, but its closing count and offset claim a directory of 2 entries at byte 5,000, which needs at least 5,033 bytes"},
        {patched(trailer, 4),
         "pack003.vpk: the file is cut short, or is not a pack of this kind: it has 63 bytes, but its closing count and offset claim a directory of 4 entries at byte 12, which needs at least 69 bytes"},
        // No entries, yet bytes before the closing ones.
        {"abc" + makePack({}),
         "pack003.vpk: the file is cut short, or is not a pack of this kind: it has 12 bytes, but its closing count and offset claim a directory of 0 entries at byte 0, which leaves 3 bytes that belong to no entry"},
        {patched(directory, 0xfffffff0u),
         "pack003.vpk: entry 1 of 2: the path of 4,294,967,280 bytes runs past the end of the directory: the file is cut short, or its directory is damaged"},
        {patched(directory + 4 + 9, 7),
         "pack003.vpk: entry 1 of 2 \"a/one.vmt\": its data (10 bytes at offset 7) runs past the end of the data area (12 bytes)"},
        {patched(directory + 4 + 9 + 4, 13),
         "pack003.vpk: entry 1 of 2 \"a/one.vmt\": its data (13 bytes at offset 0) runs past the end of the data area (12 bytes)"},
        // Data past the end of the file, not only of the data area.
        {patched(directory + 4 + 9, 60),
         "pack003.vpk: entry 1 of 2 \"a/one.vmt\": its data (10 bytes at offset 60) runs past the end of the file (63 bytes): the file is cut short, or its directory is damaged"},
        {patched(directory + 4 + 9, 0xffffffffu),
         "pack003.vpk: entry 1 of 2 \"a/one.vmt\": its data (10 bytes at offset 4,294,967,295) runs past the end of the file (63 bytes): the file is cut short, or its directory is damaged"},
        {std::string(good).replace(good.size() - 1, 1, 1, '\x01'),
         "pack003.vpk: the flag byte is 1, not the 0 of a normal pack: the file is cut short, or is a kind of pack that is not read"},
        {makePack({{"../escape.vmt", "x"}}),
         "pack003.vpk: entry 1 of 1 \"../escape.vmt\": the path \"../escape.vmt\" leaves its folder through \"..\""},
        {makePack({{"", "x"}}), "pack003.vpk: entry 1 of 1 \"\": the path is empty"},
        {makePack({{"a/x", "1"}, {"a\\x", "2"}}),
         "pack003.vpk: entry 2 of 2 \"a\\x\": \"a/x\" is listed again (first in entry 1)"},
        {makePack({{"a", "1"}, {"a/b", "2"}}),
         "pack003.vpk: entry 2 of 2 \"a/b\": \"a\" is a file (entry 1) and a folder here"},
        {makePack({{"a/b/c", "1"}, {"a\\b", "2"}}),
         "pack003.vpk: entry 2 of 2 \"a\\b\": \"a/b\" is a folder (entry 1) and a file here"},
        {makePack({{"caf\xe9.vmt", "1"}}),
         "pack003.vpk: entry 1 of 1 \"caf\xe9.vmt\": the path is not UTF-8 text (byte 233 at column 4)"},
        // Past what a real tree reaches: a path too long, or too deep.
        {makePack({{std::string(5000, 'x'), "1"}}),
         "pack003.vpk: entry 1 of 1: the path of 5,000 bytes is longer than the 4,096 of any real tree"},
        {makePack({{deep, "1"}}),
         "pack003.vpk: entry 1 of 1 \"" + deep.substr(0, 80) + "\"... (" +
             std::to_string(deep.size()) +
             " bytes in all): the path is 257 folders deep, more than the 256 of any real tree"},
        // A NUL byte is quoted as \x00 and does not end the message.
        {makePack({{std::string("a/\0b", 4), "1"}}),
         "pack003.vpk: entry 1 of 1 \"a/\\x00b\": the path \"a/\\x00b\" holds control character code 0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(failure(c.bytes), c.error);
}

// A pack of three files as the game stores one: 26 bytes of text at 0, 24 zeros at 26, 16 bytes
// of a sound at 50, the directory at 66 and the closing count, offset and flag at 164.
std::string smallPack()
{
    return makePack({{"materials/models/character/a.vmt", "\"VertexLitGeneric\"\r\n{\r\n}\r\n"},
                     {"sound/null.wav", std::string(24, '\0')},
                     {"sound/area/x.wav", "RIFF\x24\x01\x02\x03WAVEfmt "}});
}

TEST(PackDirectory, APackCutShortSaysSoWhereverItIsCut)
{
    const std::string pack = smallPack();
    ASSERT_EQ(pack.size(), 173u);
    ASSERT_EQ(read(pack).size(), 3u);
    struct Cut {
        std::size_t at;
        std::string error;
    };
    const std::vector<Cut> cuts = {
        {0,
         "pack003.vpk: the file is cut short, or is not a pack: it has 0 bytes, fewer than the 9 of a pack's closing count, offset and flag"},
        {1,
         "pack003.vpk: the file is cut short, or is not a pack: it has 1 byte, fewer than the 9 of a pack's closing count, offset and flag"},
        // Bytes of the text ("ener", then "ic", a quote and CR) read as the count and the offset.
        {20,
         "pack003.vpk: the file is cut short, or is not a pack of this kind: it has 20 bytes, but its closing count and offset claim a directory of 1,919,250,021 entries at byte 220,357,481, which needs at least 23,251,357,742 bytes"},
        // In the run of zeros, which reads as an empty directory.
        {50,
         "pack003.vpk: the file is cut short, or is not a pack of this kind: it has 50 bytes, but its closing count and offset claim a directory of 0 entries at byte 0, which leaves 41 bytes that belong to no entry"},
        // Inside the first path of the directory.
        {100,
         "pack003.vpk: the file is cut short, or is not a pack of this kind: it has 100 bytes, but its closing count and offset claim a directory of 1,702,126,433 entries at byte 778,121,074, which needs at least 21,203,638,279 bytes"},
        // The directory whole, the closing bytes gone: the last path letter and the last entry's
        // offset (50) and length (16) read as the count and the offset.
        {164,
         "pack003.vpk: the file is cut short, or is not a pack of this kind: it has 164 bytes, but its closing count and offset claim a directory of 12,918 entries at byte 4,096, which needs at least 159,121 bytes"},
        // Only the flag byte missing: the count and the offset read one byte early.
        {172,
         "pack003.vpk: the file is cut short, or is not a pack of this kind: it has 172 bytes, but its closing count and offset claim a directory of 768 entries at byte 16,896, which needs at least 26,121 bytes"},
    };
    for (const Cut& cut : cuts)
        EXPECT_EQ(failure(pack.substr(0, cut.at)), cut.error) << "cut at " << cut.at;
    for (std::size_t at = 0; at < pack.size(); ++at) {
        const std::string error = failure(pack.substr(0, at));
        EXPECT_TRUE(error.starts_with("pack003.vpk: ")) << "cut at " << at << ": " << error;
        EXPECT_NE(error.find("the file is cut short"), std::string::npos)
            << "cut at " << at << ": " << error;
    }
    // A download that stopped in a file made to its full size first: zeros from byte 80 on.
    EXPECT_EQ(
        failure(pack.substr(0, 80) + std::string(pack.size() - 80, '\0')),
        "pack003.vpk: the file is cut short, or is not a pack of this kind: it has 173 bytes, but its closing count and offset claim a directory of 0 entries at byte 0, which leaves 164 bytes that belong to no entry");
}

// A file of 64 GiB of zeros that claims 0xFFFFFFFF entries at offset 0, as a small sparse file
// can: the reader must not reserve room for them all, and names the entry at fault.
class SparsePack : public std::streambuf {
public:
    static constexpr std::uint64_t kSize = 64ull << 30;

protected:
    pos_type seekoff(off_type offset, std::ios_base::seekdir dir, std::ios_base::openmode) override
    {
        const std::uint64_t base = dir == std::ios_base::beg   ? 0
                                   : dir == std::ios_base::end ? kSize
                                                               : m_at;
        return fill(base + static_cast<std::uint64_t>(offset));
    }
    pos_type seekpos(pos_type position, std::ios_base::openmode mode) override
    {
        return seekoff(off_type(position), std::ios_base::beg, mode);
    }
    int_type underflow() override
    {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        fill(m_at + static_cast<std::uint64_t>(egptr() - eback()));
        return m_at >= kSize ? traits_type::eof() : traits_type::to_int_type(*gptr());
    }

private:
    pos_type fill(std::uint64_t at)
    {
        m_at = at;
        for (std::size_t i = 0; i < m_window.size(); ++i) {
            const std::uint64_t byte = at + i;
            const std::uint64_t fromTrailer = byte - (kSize - 9);
            m_window[i] = byte >= kSize - 9 && fromTrailer < 4 ? '\xff' : '\0'; // the count
        }
        const std::size_t n =
            at >= kSize
                ? 0
                : static_cast<std::size_t>(std::min<std::uint64_t>(m_window.size(), kSize - at));
        setg(m_window.data(), m_window.data(), m_window.data() + n);
        return pos_type(off_type(at));
    }

    std::array<char, 4096> m_window{};
    std::uint64_t m_at = 0;
};

TEST(PackDirectory, ASparseFileClaimingBillionsOfEntriesFailsOnTheFirstBadOne)
{
    SparsePack sparse;
    std::istream in(&sparse);
    try {
        readPackDirectory(in, SparsePack::kSize, "pack009.vpk");
        FAIL() << "read a directory of empty paths";
    } catch (const PackFormatError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "pack009.vpk: entry 1 of 4,294,967,295 \"\": the path is empty");
    }
}

} // namespace
} // namespace tvt
