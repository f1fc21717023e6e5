#include "hyperlink/PropertyBag.h"

#include <algorithm>

namespace tvt {

namespace {

char16_t foldAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; }

bool sameName(std::u16string_view a, std::u16string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char16_t x, char16_t y) { return foldAscii(x) == foldAscii(y); });
}

} // namespace

PropertyBag::PropertyBag(std::initializer_list<Entry> entries)
{
    for (const Entry& entry : entries)
        set(entry.first, entry.second);
}

PropertyValue PropertyBag::read(std::u16string_view name, const PropertyValue& defaultValue) const
{
    const auto it = find(name);
    return it == m_entries.end() ? defaultValue : it->second;
}

void PropertyBag::write(std::u16string_view name, const PropertyValue& value,
                        const PropertyValue& defaultValue)
{
    if (samePropertyValue(value, defaultValue)) {
        if (const auto it = find(name); it != m_entries.end())
            m_entries.erase(it);
        return;
    }
    set(name, value);
}

bool PropertyBag::contains(std::u16string_view name) const { return find(name) != m_entries.end(); }

std::vector<PropertyBag::Entry>::iterator PropertyBag::find(std::u16string_view name)
{
    return std::find_if(m_entries.begin(), m_entries.end(),
                        [name](const Entry& entry) { return sameName(entry.first, name); });
}

std::vector<PropertyBag::Entry>::const_iterator PropertyBag::find(std::u16string_view name) const
{
    return std::find_if(m_entries.begin(), m_entries.end(),
                        [name](const Entry& entry) { return sameName(entry.first, name); });
}

void PropertyBag::set(std::u16string_view name, const PropertyValue& value)
{
    if (const auto it = find(name); it != m_entries.end())
        *it = Entry{std::u16string(name), value};
    else
        m_entries.emplace_back(std::u16string(name), value);
}

} // namespace tvt
