#pragma once

#include <cstdint>

namespace tvt {

// A 32-bit colour: 0x00BBGGRR (red in the low byte), or 0x80000000 plus the index of a system
// colour that the platform resolves when drawing.
using ColourValue = std::uint32_t;

inline constexpr ColourValue kSystemColourFlag = 0x80000000u;
inline constexpr ColourValue kButtonFace = kSystemColourFlag | 0x0Fu;
inline constexpr ColourValue kButtonText = kSystemColourFlag | 0x12u;

constexpr bool isSystemColour(ColourValue colour) { return (colour & kSystemColourFlag) != 0; }
constexpr std::uint32_t systemColourIndex(ColourValue colour) { return colour & 0xFFFFu; }
constexpr int redOf(ColourValue colour) { return int(colour & 0xFFu); }
constexpr int greenOf(ColourValue colour) { return int((colour >> 8) & 0xFFu); }
constexpr int blueOf(ColourValue colour) { return int((colour >> 16) & 0xFFu); }

} // namespace tvt
