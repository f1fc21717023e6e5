#pragma once

#include "hyperlink/ColourValue.h"
#include "hyperlink/FontSettings.h"
#include "hyperlink/PictureData.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace tvt {

// One named value of a property bag. Integers keep their width; colours are 32-bit integers.
using PropertyValue =
    std::variant<std::int16_t, std::int32_t, bool, std::u16string, FontSettings, OptionalPicture>;

// Equal values of the same kind; integers of either width compare by their numeric value.
bool samePropertyValue(const PropertyValue& a, const PropertyValue& b);

// "a 16-bit integer", "text", ... for messages.
std::string propertyValueKind(const PropertyValue& value);

// The conversions a load applies to what the bag holds. Each throws PropertyTypeError naming
// the property when the value is of another kind, and std::overflow_error when an integer does
// not fit.
std::int16_t toInt16(const PropertyValue& value, std::u16string_view name);
std::int32_t toInt32(const PropertyValue& value, std::u16string_view name);
ColourValue toColour(const PropertyValue& value, std::u16string_view name);
bool toBool(const PropertyValue& value, std::u16string_view name);
std::u16string toText(const PropertyValue& value, std::u16string_view name);
FontSettings toFont(const PropertyValue& value, std::u16string_view name);
OptionalPicture toPicture(const PropertyValue& value, std::u16string_view name);

// A colour as the bag stores it.
constexpr PropertyValue colourProperty(ColourValue colour)
{
    return PropertyValue{std::in_place_type<std::int32_t>, static_cast<std::int32_t>(colour)};
}

// A property name for a message (names are ASCII; anything else shows as '?').
std::string propertyNameForMessage(std::u16string_view name);

} // namespace tvt
