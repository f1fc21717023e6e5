#include "hyperlink/WebAddress.h"

#include <algorithm>

namespace tvt {

namespace {

bool startsWithFolded(std::u16string_view text, std::u16string_view lowerPrefix)
{
    if (text.size() < lowerPrefix.size())
        return false;
    for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
        char16_t c = text[i];
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c - u'A' + u'a');
        if (c != lowerPrefix[i])
            return false;
    }
    return true;
}

} // namespace

bool isWebAddress(std::u16string_view address)
{
    std::size_t hostStart = 0;
    if (startsWithFolded(address, u"https://"))
        hostStart = 8;
    else if (startsWithFolded(address, u"http://"))
        hostStart = 7;
    else
        return false;
    if (hostStart == address.size())
        return false;
    const char16_t first = address[hostStart];
    if (first == u'/' || first == u'?' || first == u'#' || first == u':' || first == u'@')
        return false;
    return std::none_of(address.begin(), address.end(), [](char16_t c) {
        return c <= 0x20 || c == 0x7F || c == u'\\' || (c >= 0x80 && c <= 0x9F);
    });
}

} // namespace tvt
