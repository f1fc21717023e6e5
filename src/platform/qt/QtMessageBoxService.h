#pragma once

#include "platform/MessageBoxService.h"

namespace tvt {

class QtMessageBoxService final : public MessageBoxService {
public:
    void show(std::u16string_view text, std::u16string_view title) override;
};

} // namespace tvt
