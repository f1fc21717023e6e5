#pragma once

#include <string_view>

namespace tvt {

// True for an absolute http or https address with a host and no blanks or control characters.
// Only such an address is handed to the desktop: anything else (a path, a program, another
// scheme) would have the desktop start whatever it names.
bool isWebAddress(std::u16string_view address);

} // namespace tvt
