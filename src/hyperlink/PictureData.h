#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace tvt {

// A background picture as the stored settings hold it: the bytes of an image file (PNG, BMP,
// ...), decoded by the surface that shows it.
struct PictureData {
    std::vector<std::uint8_t> bytes;

    friend bool operator==(const PictureData&, const PictureData&) = default;
};

// A picture, or none.
using OptionalPicture = std::optional<PictureData>;

} // namespace tvt
