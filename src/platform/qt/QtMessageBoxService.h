#pragma once

#include "platform/MessageBoxService.h"

namespace tvt {

// The box is centred on the window the user is in as it opens (the viewer in which F2 found
// nothing, the find dialog, the about box whose System Info could not start) and stands above
// every window of the program, on every desktop: it is modal to the program. Its one button
// carries no icon.
class QtMessageBoxService final : public MessageBoxService {
public:
    void show(std::u16string_view text, std::u16string_view title) override;
};

} // namespace tvt
