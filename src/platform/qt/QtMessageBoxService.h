#pragma once

#include "platform/MessageBoxService.h"

namespace tvt {

// The box stands above the window the user is in as it opens (the find dialog whose search found
// nothing, the about box whose System Info could not start), on every desktop: it is that
// window's own box, modal to the program.
class QtMessageBoxService final : public MessageBoxService {
public:
    void show(std::u16string_view text, std::u16string_view title) override;
};

} // namespace tvt
