#pragma once

#include "platform/UrlOpener.h"

namespace tvt {

// Hands the address to the desktop's default handler through QDesktopServices. The desktop
// offers no way to ask for a minimised window here, so the handler comes up as it chooses.
class DesktopUrlOpener final : public UrlOpener {
public:
    void open(std::u16string_view address) override;
};

} // namespace tvt
