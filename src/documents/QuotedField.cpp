#include "documents/QuotedField.h"

#include "documents/ListingNumber.h"

namespace tvt {

std::string quotedField(std::string_view field)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::size_t shown = field.size();
    if (shown > kLongestQuote) {
        shown = kLongestQuote;
        // Back to the first byte of a UTF-8 character, so that none is cut in two.
        for (int back = 0; back < 3 && (static_cast<unsigned char>(field[shown]) & 0xC0) == 0x80;
             ++back)
            --shown;
    }
    std::string out;
    out.reserve(shown + 2);
    out += '"';
    for (const char c : field.substr(0, shown)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 32 || byte == 127) {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
    if (shown < field.size())
        out += "... (" + formatListingNumber(field.size()) + " bytes in all)";
    return out;
}

} // namespace tvt
