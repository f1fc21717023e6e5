#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace tvt {

// The logic holds text as UTF-16, one to one with QString.
inline QString toQString(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

inline QString toQString(std::string_view latin1)
{
    return QString::fromLatin1(latin1.data(), qsizetype(latin1.size()));
}

// The text of a QString seen as UTF-16, without a copy; valid while the string is unchanged.
inline std::u16string_view viewOf(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())};
}

inline std::u16string toU16String(const QString& text) { return std::u16string(viewOf(text)); }

} // namespace tvt
