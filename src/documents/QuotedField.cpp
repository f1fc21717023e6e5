#include "documents/QuotedField.h"

#include "documents/ListingNumber.h"

#include <algorithm>

namespace tvt {

namespace {

constexpr char kHex[] = "0123456789abcdef";

bool isControl(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte < 32 || byte == 127;
}

void appendEscaped(std::string& out, std::string_view text)
{
    for (const char c : text) {
        if (isControl(c)) {
            out += "\\x";
            out += kHex[static_cast<unsigned char>(c) >> 4];
            out += kHex[static_cast<unsigned char>(c) & 0xF];
        } else {
            out += c;
        }
    }
}

bool continuesCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

} // namespace

std::string shownPath(std::string_view path)
{
    const bool plain = path.size() <= kLongestQuote &&
                       std::none_of(path.begin(), path.end(), isControl) && !path.empty();
    if (plain)
        return std::string(path);
    std::string out = "\"";
    if (path.size() <= kLongestQuote) {
        appendEscaped(out, path);
    } else {
        constexpr std::size_t kHead = 32;
        std::size_t head = kHead;
        while (head > 0 && continuesCharacter(path[head]))
            --head;
        std::size_t tail = path.size() - (kLongestQuote - kHead - 3);
        while (tail < path.size() && continuesCharacter(path[tail]))
            ++tail;
        appendEscaped(out, path.substr(0, head));
        out += "...";
        appendEscaped(out, path.substr(tail));
    }
    return out + '"';
}

std::string quotedField(std::string_view field)
{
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
