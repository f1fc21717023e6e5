#include "viewers/ViewerBehaviour.h"

#include <algorithm>

namespace tvt {

namespace {
constexpr double kButtonStripHeight = 315;
}

std::optional<ViewerPlacement> viewerLayout(WindowShowState state, double clientWidthTwips,
                                            double clientHeightTwips)
{
    if (state == WindowShowState::Minimized)
        return std::nullopt;
    ViewerPlacement placement;
    placement.command1 = {0, 0, clientWidthTwips, kButtonStripHeight};
    placement.text1 = {0, kButtonStripHeight, clientWidthTwips,
                       std::max(0.0, clientHeightTwips - kButtonStripHeight)};
    return placement;
}

ViewerKeyAction viewerKeyDown(std::int16_t& keyCode, ShiftKey shift, bool textIsEmpty)
{
    ViewerKeyAction search;
    if (keyCode == kKeyF2)
        search = ViewerKeyAction::SwallowAndSearch;
    else if (keyCode == kKeyF3 && shift == ShiftKey::Held)
        search = ViewerKeyAction::SwallowAndSearchBack;
    else
        return ViewerKeyAction::PassOn;
    keyCode = 0;
    return textIsEmpty ? ViewerKeyAction::Swallow : search;
}

TextPlace textPlaceOf(const TextLines& lines, std::int32_t position)
{
    const std::int32_t line = lines.lineOf(position);
    return {line, position - lines.start(line)};
}

std::int32_t positionOfPlace(const TextLines& lines, TextPlace place)
{
    const std::int32_t last = lines.count() - 1;
    if (place.line > last)
        return lines.end(last);
    const std::int32_t line = std::max(0, place.line);
    return lines.start(line) + std::clamp(place.column, 0, lines.length(line));
}

} // namespace tvt
