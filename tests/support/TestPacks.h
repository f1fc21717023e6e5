#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tvt {

// Little-endian, as the pack format stores its numbers.
inline void putU32(std::string& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xff);
}

struct StoredFile {
    std::string path;
    std::string data;
};

// A pack as the game writes one: data from byte 0, the directory, then count, offset and flag.
inline std::string makePack(const std::vector<StoredFile>& files)
{
    std::string pack;
    std::vector<std::uint32_t> offsets;
    for (const StoredFile& file : files) {
        offsets.push_back(static_cast<std::uint32_t>(pack.size()));
        pack += file.data;
    }
    const auto directory = static_cast<std::uint32_t>(pack.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        putU32(pack, static_cast<std::uint32_t>(files[i].path.size()));
        pack += files[i].path;
        putU32(pack, offsets[i]);
        putU32(pack, static_cast<std::uint32_t>(files[i].data.size()));
    }
    putU32(pack, static_cast<std::uint32_t>(files.size()));
    putU32(pack, directory);
    pack += '\0';
    return pack;
}

// The bytes with the little-endian number at the offset replaced, for damaging a good pack.
inline std::string withU32At(std::string bytes, std::size_t at, std::uint32_t value)
{
    std::string field;
    putU32(field, value);
    bytes.replace(at, 4, field);
    return bytes;
}

} // namespace tvt
