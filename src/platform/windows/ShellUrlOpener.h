#pragma once

#include "platform/UrlOpener.h"

namespace tvt {

// Hands the address to the shell's "open" operation, asking for the handler's window to come
// up minimised. The shell's result is not examined.
class ShellUrlOpener final : public UrlOpener {
public:
    void open(std::u16string_view address) override;
};

} // namespace tvt
