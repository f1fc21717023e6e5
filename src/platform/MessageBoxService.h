#pragma once

#include <string_view>

namespace tvt {

// A modal message box with one OK button and no icon. The call returns when it is dismissed.
class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual void show(std::u16string_view text, std::u16string_view title) = 0;
};

} // namespace tvt
