#pragma once

#include "hyperlink/PropertyBag.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace tvt {

// The stored settings of one link of the websites window, as they are kept with the window:
// the host's size entries "_extentx" and "_extenty" (hundredths of a millimetre) beside the
// settings that differ from a load's defaults.
struct StoredLink {
    std::string_view name;
    PropertyBag settings;
};

std::span<const StoredLink> storedLinks();
// The stored link of that name, or null.
const StoredLink* storedLink(std::string_view name);

// The stored size entries in twips, rounded to whole twips (4048 -> 2295).
double storedExtentToTwips(std::int32_t hundredthsOfMillimetre);

} // namespace tvt
