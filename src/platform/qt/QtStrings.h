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

inline std::u16string toU16String(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())};
}

} // namespace tvt
