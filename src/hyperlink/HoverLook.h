#pragma once

#include <cstdint>

namespace tvt {

// VisualStyle: 1 and 3 take the underline away at rest, 2 and 3 while hovered; every other
// value underlines in both states.
constexpr bool underlinedAtRest(std::int32_t visualStyle)
{
    return visualStyle != 1 && visualStyle != 3;
}

constexpr bool underlinedWhileHovered(std::int32_t visualStyle)
{
    return visualStyle != 2 && visualStyle != 3;
}

// HoverHighlight: 1 changes the text colour, 2 the back colour, 3 both; every other value none.
constexpr bool hoverChangesForeColour(std::int32_t hoverHighlight)
{
    return hoverHighlight == 1 || hoverHighlight == 3;
}

constexpr bool hoverChangesBackColour(std::int32_t hoverHighlight)
{
    return hoverHighlight == 2 || hoverHighlight == 3;
}

} // namespace tvt
