#include "hyperlink/PropertyValue.h"

#include "hyperlink/PropertyTypeError.h"

#include <limits>
#include <optional>
#include <stdexcept>

namespace tvt {

namespace {

std::optional<std::int64_t> integerOf(const PropertyValue& value)
{
    if (const auto* small = std::get_if<std::int16_t>(&value))
        return *small;
    if (const auto* wide = std::get_if<std::int32_t>(&value))
        return *wide;
    return std::nullopt;
}

[[noreturn]] void wrongKind(const PropertyValue& value, std::u16string_view name,
                            const char* expected)
{
    throw PropertyTypeError("property \"" + propertyNameForMessage(name) + "\": expected " +
                            expected + ", found " + propertyValueKind(value));
}

template <typename T>
const T& expect(const PropertyValue& value, std::u16string_view name, const char* expected)
{
    if (const auto* held = std::get_if<T>(&value))
        return *held;
    wrongKind(value, name, expected);
}

} // namespace

bool samePropertyValue(const PropertyValue& a, const PropertyValue& b)
{
    const auto left = integerOf(a);
    const auto right = integerOf(b);
    if (left || right)
        return left && right && *left == *right;
    return a == b;
}

std::string propertyValueKind(const PropertyValue& value)
{
    switch (value.index()) {
    case 0: return "a 16-bit integer";
    case 1: return "a 32-bit integer";
    case 2: return "a boolean";
    case 3: return "text";
    case 4: return "a font";
    default: return "a picture";
    }
}

std::int16_t toInt16(const PropertyValue& value, std::u16string_view name)
{
    const auto number = integerOf(value);
    if (!number)
        wrongKind(value, name, "an integer");
    if (*number < std::numeric_limits<std::int16_t>::min() ||
        *number > std::numeric_limits<std::int16_t>::max())
        throw std::overflow_error("property \"" + propertyNameForMessage(name) +
                                  "\": " + std::to_string(*number) + " is outside -32768 to 32767");
    return static_cast<std::int16_t>(*number);
}

std::int32_t toInt32(const PropertyValue& value, std::u16string_view name)
{
    const auto number = integerOf(value);
    if (!number)
        wrongKind(value, name, "an integer");
    return static_cast<std::int32_t>(*number);
}

ColourValue toColour(const PropertyValue& value, std::u16string_view name)
{
    const auto number = integerOf(value);
    if (!number)
        wrongKind(value, name, "a colour (an integer)");
    return static_cast<ColourValue>(static_cast<std::int32_t>(*number));
}

bool toBool(const PropertyValue& value, std::u16string_view name)
{
    return expect<bool>(value, name, "a boolean");
}

std::u16string toText(const PropertyValue& value, std::u16string_view name)
{
    return expect<std::u16string>(value, name, "text");
}

FontSettings toFont(const PropertyValue& value, std::u16string_view name)
{
    return expect<FontSettings>(value, name, "a font");
}

OptionalPicture toPicture(const PropertyValue& value, std::u16string_view name)
{
    return expect<OptionalPicture>(value, name, "a picture");
}

std::string propertyNameForMessage(std::u16string_view name)
{
    std::string ascii;
    ascii.reserve(name.size());
    for (char16_t c : name)
        ascii.push_back(c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?');
    return ascii;
}

} // namespace tvt
