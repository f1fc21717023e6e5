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
        {"abcd", "pack003.vpk: the file has 4 bytes, fewer than the 9 of a pack's closing count, "
                 "offset and flag"},
        {good.substr(0, good.size() - 3),
         "pack003.vpk: the directory offset 201326592 lies past byte 51, where the closing count, "
         "offset and flag begin"},
        {patched(trailer + 4, 5000), "pack003.vpk: the directory offset 5000 lies past byte 54, "
                                     "where the closing count, offset and flag "
                                     "begin"},
        {patched(trailer, 4),
         "pack003.vpk: the directory of 4 entries cannot fit in the 42 bytes between "
         "offset 12 and the end"},
        {patched(directory, 0xfffffff0u), "pack003.vpk: entry 1 of 2: the path of 4294967280 bytes "
                                          "runs past the end of the directory"},
        {patched(directory + 4 + 9, 7), "pack003.vpk: entry 1 of 2 \"a/one.vmt\": its data (10 "
                                        "bytes at offset 7) runs past the end of "
                                        "the data area (12 bytes)"},
        {patched(directory + 4 + 9 + 4, 13), "pack003.vpk: entry 1 of 2 \"a/one.vmt\": its data "
                                             "(13 bytes at offset 0) runs past the end of "
                                             "the data area (12 bytes)"},
        {patched(directory + 4 + 9, 0xffffffffu),
         "pack003.vpk: entry 1 of 2 \"a/one.vmt\": its data (10 bytes at offset 4294967295) runs "
         "past the "
         "end of the data area (12 bytes)"},
        {std::string(good).replace(good.size() - 1, 1, 1, '\x01'),
         "pack003.vpk: the flag byte is 1, not the 0 of a normal pack; this kind of pack is not "
         "read"},
        {makePack({{"../escape.vmt", "x"}}),
         "pack003.vpk: entry 1 of 1 \"../escape.vmt\": the path \"../escape.vmt\" leaves its "
         "folder through \"..\""},
        {makePack({{"", "x"}}), "pack003.vpk: entry 1 of 1 \"\": the path is empty"},
        {makePack({{"a/x", "1"}, {"a\\x", "2"}}),
         "pack003.vpk: entry 2 of 2 \"a\\x\": \"a/x\" is listed again (first in entry 1)"},
        {makePack({{"a", "1"}, {"a/b", "2"}}),
         "pack003.vpk: entry 2 of 2 \"a/b\": \"a\" is a file (entry 1) and a folder here"},
        {makePack({{"a/b/c", "1"}, {"a\\b", "2"}}),
         "pack003.vpk: entry 2 of 2 \"a\\b\": \"a/b\" is a folder (entry 1) and a file here"},
        {makePack({{"caf\xe9.vmt", "1"}}), "pack003.vpk: entry 1 of 1 \"caf\xe9.vmt\": the path is "
                                           "not UTF-8 text (byte 233 at column 4)"},
        // Past what a real tree reaches: a path too long, or too deep.
        {makePack({{std::string(5000, 'x'), "1"}}),
         "pack003.vpk: entry 1 of 1: the path of 5000 bytes is longer than the 4096 of any real "
         "tree"},
        {makePack({{deep, "1"}}),
         "pack003.vpk: entry 1 of 1 \"" + deep +
             "\": the path is 257 folders deep, more than the 256 of any real tree"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(failure(c.bytes), c.error);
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
                  "pack009.vpk: entry 1 of 4294967295 \"\": the path is empty");
    }
}

} // namespace
} // namespace tvt
