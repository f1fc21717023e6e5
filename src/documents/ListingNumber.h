#pragma once

#include <cstdint>
#include <string>

namespace tvt {

// A count or size as a listing writes it: decimal, a comma between groups of three digits
// counted from the right ("0", "999", "1,614", "420,601,262").
std::string formatListingNumber(std::uint64_t value);

} // namespace tvt
