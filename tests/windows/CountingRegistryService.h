#pragma once

#include "platform/RegistryService.h"

#include <set>

namespace tvt {

// Passes every call to a real registry and keeps count of the keys it holds open.
class CountingRegistryService final : public RegistryService {
public:
    explicit CountingRegistryService(RegistryService& registry) : m_registry(registry) {}

    std::optional<Key> openKey(Root root, std::string_view keyName) override
    {
        const std::optional<Key> key = m_registry.openKey(root, keyName);
        if (key)
            openKeys.insert(*key);
        return key;
    }
    std::optional<Value> queryValue(Key key, std::string_view valueName,
                                    std::span<std::uint8_t> buffer) override
    {
        return m_registry.queryValue(key, valueName, buffer);
    }
    void closeKey(Key key) override
    {
        if (openKeys.erase(key) == 0)
            ++strayCloses;
        m_registry.closeKey(key);
    }

    std::set<Key> openKeys;
    int strayCloses = 0;

private:
    RegistryService& m_registry;
};

} // namespace tvt
