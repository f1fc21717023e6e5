#pragma once

#include "platform/RegistryService.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tvt {

// A registry held in memory. It records every call ("open K", "query K|V", "close K") and
// which keys are open, so a test can see the order of the steps and that every key was closed.
class FakeRegistryService final : public RegistryService {
public:
    struct Stored {
        std::uint32_t type = kTextType;
        std::vector<std::uint8_t> bytes;
    };

    void addKey(const std::string& key) { m_values[key]; }
    void setValue(const std::string& key, const std::string& name, std::uint32_t type,
                  std::vector<std::uint8_t> bytes)
    {
        m_values[key][name] = Stored{type, std::move(bytes)};
    }
    // Stores text as the registry does: with a closing zero byte.
    void setText(const std::string& key, const std::string& name, const std::string& text)
    {
        std::vector<std::uint8_t> bytes(text.begin(), text.end());
        bytes.push_back(0);
        setValue(key, name, kTextType, std::move(bytes));
    }

    std::optional<Key> openKey(Root root, std::string_view keyName) override
    {
        calls.push_back("open " + std::string(keyName));
        const auto found = m_values.find(std::string(keyName));
        if (root != Root::LocalMachine || found == m_values.end())
            return std::nullopt;
        const Key key = m_nextKey++;
        openKeys[key] = found->first;
        return key;
    }

    std::optional<Value> queryValue(Key key, std::string_view valueName,
                                    std::span<std::uint8_t> buffer) override
    {
        const auto open = openKeys.find(key);
        if (open == openKeys.end())
            throw std::logic_error("query of a key that is not open");
        calls.push_back("query " + open->second + "|" + std::string(valueName));
        if (failQueriesWith)
            throw std::runtime_error(*failQueriesWith);
        const auto& values = m_values.at(open->second);
        const auto found = values.find(std::string(valueName));
        if (found == values.end() || found->second.bytes.size() > buffer.size())
            return std::nullopt;
        std::copy(found->second.bytes.begin(), found->second.bytes.end(), buffer.begin());
        return Value{found->second.type, found->second.bytes.size()};
    }

    void closeKey(Key key) override
    {
        const auto open = openKeys.find(key);
        calls.push_back("close " + (open == openKeys.end() ? std::string("?") : open->second));
        if (open != openKeys.end())
            openKeys.erase(open);
    }

    std::vector<std::string> calls;
    std::map<Key, std::string> openKeys;
    std::optional<std::string> failQueriesWith; // every query throws this when set

private:
    std::map<std::string, std::map<std::string, Stored>> m_values;
    Key m_nextKey = 100;
};

} // namespace tvt
