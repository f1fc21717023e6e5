#pragma once

#include <cstdint>
#include <string>

namespace tvt {

// A font as the link control and its stored settings describe it.
struct FontSettings {
    std::u16string face;
    double size = 0;           // points
    std::int16_t weight = 400; // 100 thin ... 400 normal ... 700 bold ... 900 black
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    std::int16_t charset = 0;

    friend bool operator==(const FontSettings&, const FontSettings&) = default;
};

} // namespace tvt
