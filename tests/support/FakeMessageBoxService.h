#pragma once

#include "platform/MessageBoxService.h"

#include <string>
#include <vector>

namespace tvt {

// Records each message box in place of showing it; "dismissed" at once.
class FakeMessageBoxService final : public MessageBoxService {
public:
    struct Shown {
        std::u16string text;
        std::u16string title;
    };

    void show(std::u16string_view text, std::u16string_view title) override
    {
        shown.push_back({std::u16string(text), std::u16string(title)});
    }

    std::vector<Shown> shown;
};

} // namespace tvt
