#include "documents/PackDirectory.h"
#include "support/TestPacks.h"

#include <gtest/gtest.h>

#include <sstream>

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
    const auto patched = [&](std::size_t at, std::uint32_t value) { return withU32At(good, at, value); };
    const std::size_t trailer = good.size() - 9;
    struct Case {
        std::string bytes;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"abcd", "pack003.vpk: the file has 4 bytes, fewer than the 9 of a pack's closing count, offset and flag"},
        {good.substr(0, good.size() - 3),
         "pack003.vpk: the directory offset 201326592 lies past byte 51, where the closing count, offset and flag begin"},
        {patched(trailer + 4, 5000), "pack003.vpk: the directory offset 5000 lies past byte 54, where the closing count, offset and flag "
                                     "begin"},
        {patched(trailer, 4), "pack003.vpk: the directory of 4 entries cannot fit in the 42 bytes between "
                              "offset 12 and the end"},
        {patched(directory, 0xfffffff0u),
         "pack003.vpk: entry 1 of 2: the path of 4294967280 bytes runs past the end of the directory"},
        {patched(directory + 4 + 9, 7),
         "pack003.vpk: entry 1 of 2 \"a/one.vmt\": its data (10 bytes at offset 7) runs past the end of "
         "the data area (12 bytes)"},
        {patched(directory + 4 + 9 + 4, 13),
         "pack003.vpk: entry 1 of 2 \"a/one.vmt\": its data (13 bytes at offset 0) runs past the end of "
         "the data area (12 bytes)"},
        {patched(directory + 4 + 9, 0xffffffffu),
         "pack003.vpk: entry 1 of 2 \"a/one.vmt\": its data (10 bytes at offset 4294967295) runs past the "
         "end of the data area (12 bytes)"},
        {std::string(good).replace(good.size() - 1, 1, 1, '\x01'),
         "pack003.vpk: the flag byte is 1, not the 0 of a normal pack; this kind of pack is not read"},
        {makePack({{"../escape.vmt", "x"}}),
         "pack003.vpk: entry 1 of 1 \"../escape.vmt\": the path \"../escape.vmt\" leaves its folder through \"..\""},
        {makePack({{"", "x"}}), "pack003.vpk: entry 1 of 1 \"\": the path is empty"},
        {makePack({{"a/x", "1"}, {"a\\x", "2"}}),
         "pack003.vpk: entry 2 of 2 \"a\\x\": the path is stored again (first in entry 1)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(failure(c.bytes), c.error);
}

} // namespace
} // namespace tvt
