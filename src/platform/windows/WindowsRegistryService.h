#pragma once

#include "platform/RegistryService.h"

namespace tvt {

// The Windows registry through advapi32's ANSI functions. Keys are opened for reading only.
class WindowsRegistryService final : public RegistryService {
public:
    std::optional<Key> openKey(Root root, std::string_view keyName) override;
    std::optional<Value> queryValue(Key key, std::string_view valueName,
                                    std::span<std::uint8_t> buffer) override;
    void closeKey(Key key) override;
};

} // namespace tvt
