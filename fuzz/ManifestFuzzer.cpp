// Any bytes given to the manifest reader give a tree or a ManifestError naming the line, never a
// crash or another kind of failure.
#include "documents/Manifest.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        tvt::readManifest(text, "fuzz.manifest");
    } catch (const tvt::ManifestError&) {
    }
    return 0;
}
