#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace tvt {

// The system's registry of settings, read only. Key and value names and text values are in the
// system's narrow encoding (the ANSI code page on Windows), passed through unchanged.
class RegistryService {
public:
    enum class Root { LocalMachine };

    // An open key; only the implementation that opened it knows what the number means.
    using Key = std::uintptr_t;

    // The value types the registry reports, by their numbers; other numbers occur too.
    static constexpr std::uint32_t kTextType = 1;
    static constexpr std::uint32_t kNumber32Type = 4;

    struct Value {
        std::uint32_t type = 0;
        std::size_t size = 0; // bytes written into the buffer
    };

    virtual ~RegistryService() = default;

    // Opens the key for reading, or nothing when it does not exist or cannot be read.
    virtual std::optional<Key> openKey(Root root, std::string_view keyName) = 0;
    // Reads the named value of an open key into the buffer; nothing when there is no such value
    // or it does not fit into the buffer.
    virtual std::optional<Value> queryValue(Key key, std::string_view valueName,
                                            std::span<std::uint8_t> buffer) = 0;
    virtual void closeKey(Key key) = 0;
};

// A value of the registry by its key's name and its own.
struct RegistryValueName {
    std::string_view keyName;
    std::string_view valueName;
};

// Holds a key open for the guard's lifetime: it is closed when the guard goes out of scope,
// whether the reading ends normally or by an exception.
class OpenRegistryKey {
public:
    OpenRegistryKey(RegistryService& registry, RegistryService::Key key)
        : m_registry(registry), m_key(key)
    {
    }
    ~OpenRegistryKey() { m_registry.closeKey(m_key); }
    OpenRegistryKey(const OpenRegistryKey&) = delete;
    OpenRegistryKey& operator=(const OpenRegistryKey&) = delete;

    RegistryService::Key key() const { return m_key; }

private:
    RegistryService& m_registry;
    RegistryService::Key m_key;
};

} // namespace tvt
