// Any bytes taken as a pack file give its directory or a PackFormatError, never a crash or a
// read past the end; every entry it accepts lies inside the file.
#include "documents/PackDirectory.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        for (const tvt::PackEntry& entry : tvt::readPackDirectory(in, size, "fuzz.vpk"))
            if (std::uint64_t(entry.offset) + entry.size > size)
                std::abort();
    } catch (const tvt::PackFormatError&) {
    }
    return 0;
}
