#include "platform/windows/WindowsRegistryService.h"

#include <string>

#include "platform/windows/WindowsApi.h"

namespace tvt {

namespace {

HKEY rootKey(RegistryService::Root root)
{
    switch (root) {
    case RegistryService::Root::LocalMachine: return HKEY_LOCAL_MACHINE;
    }
    return nullptr;
}

bool hasZeroByte(std::string_view text) { return text.find('\0') != std::string_view::npos; }

} // namespace

std::optional<RegistryService::Key> WindowsRegistryService::openKey(Root root,
                                                                    std::string_view keyName)
{
    if (hasZeroByte(keyName))
        return std::nullopt;
    HKEY key = nullptr;
    // Read access only: asking for more is refused to ordinary users under HKEY_LOCAL_MACHINE.
    if (::RegOpenKeyExA(rootKey(root), std::string(keyName).c_str(), 0, KEY_READ, &key) !=
        ERROR_SUCCESS)
        return std::nullopt;
    return reinterpret_cast<Key>(key);
}

std::optional<RegistryService::Value>
WindowsRegistryService::queryValue(Key key, std::string_view valueName,
                                   std::span<std::uint8_t> buffer)
{
    if (hasZeroByte(valueName))
        return std::nullopt;
    DWORD type = 0;
    auto size = static_cast<DWORD>(buffer.size());
    // A value larger than the buffer fails with ERROR_MORE_DATA, as any other failure does.
    if (::RegQueryValueExA(reinterpret_cast<HKEY>(key), std::string(valueName).c_str(), nullptr,
                           &type, buffer.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    return Value{static_cast<std::uint32_t>(type), static_cast<std::size_t>(size)};
}

void WindowsRegistryService::closeKey(Key key) { ::RegCloseKey(reinterpret_cast<HKEY>(key)); }

} // namespace tvt
