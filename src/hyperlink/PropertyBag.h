#pragma once

#include "hyperlink/PropertyValue.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tvt {

// The stored settings of one control: named values, names matched without regard to the case
// of ASCII letters. A write keeps only a value that differs from the default given with it, so
// the stored form never holds defaults.
class PropertyBag {
public:
    using Entry = std::pair<std::u16string, PropertyValue>;

    PropertyBag() = default;
    // Stored settings as they are kept with a window; a later name replaces an earlier one.
    PropertyBag(std::initializer_list<Entry> entries);

    // The value stored under the name, or defaultValue when there is none.
    PropertyValue read(std::u16string_view name, const PropertyValue& defaultValue) const;
    // Stores the value under the name, or removes the name when the value equals defaultValue.
    void write(std::u16string_view name, const PropertyValue& value,
               const PropertyValue& defaultValue);

    bool contains(std::u16string_view name) const;
    const std::vector<Entry>& entries() const { return m_entries; }

private:
    std::vector<Entry>::iterator find(std::u16string_view name);
    std::vector<Entry>::const_iterator find(std::u16string_view name) const;
    void set(std::u16string_view name, const PropertyValue& value);

    std::vector<Entry> m_entries;
};

} // namespace tvt
