#pragma once

#include <string_view>

namespace tvt {

// The order of names in a listing: letter case ignored; a space first, then ".", then the
// other punctuation ("-", "_", ...), then digits, then letters; a name that begins a longer
// one comes first. Names equal but for case fall back to their bytes, so the order is total.
int compareNames(std::string_view a, std::string_view b);

struct NameOrder {
    bool operator()(std::string_view a, std::string_view b) const { return compareNames(a, b) < 0; }
};

} // namespace tvt
