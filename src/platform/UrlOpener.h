#pragma once

#include <string_view>

namespace tvt {

// Hands a web address to the desktop's default handler, asking for its window to come up
// minimised where the desktop can. What the handler does with it is not reported back.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void open(std::u16string_view address) = 0;
};

} // namespace tvt
