#pragma once

#include "platform/UrlOpener.h"

#include <string>
#include <vector>

namespace tvt {

// Records every address handed to the desktop in place of opening it.
class FakeUrlOpener final : public UrlOpener {
public:
    void open(std::u16string_view address) override { opened.emplace_back(address); }

    std::vector<std::u16string> opened;
};

} // namespace tvt
