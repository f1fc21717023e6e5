#include "about/SystemInfoLauncher.h"

#include "core/ApplicationInfo.h"
#include "platform/FileSystemService.h"
#include "platform/MessageBoxService.h"
#include "platform/ProcessService.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>

namespace tvt {

namespace {

// The number's hexadecimal digits in capitals, without leading zeros ("0" for zero).
std::string hexDigits(std::uint32_t number)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string digits;
    do {
        digits.insert(digits.begin(), kDigits[number & 0xFu]);
        number >>= 4;
    } while (number != 0);
    return digits;
}

// The registry stores a 32-bit number with its lowest byte first.
std::uint32_t littleEndianNumber(const std::uint8_t* bytes, std::size_t size)
{
    std::uint32_t number = 0;
    for (std::size_t i = std::min<std::size_t>(size, 4); i-- > 0;)
        number = (number << 8) | bytes[i];
    return number;
}

} // namespace

SystemInfoLauncher::SystemInfoLauncher(RegistryService& registry, FileSystemService& files,
                                       ProcessService& processes, MessageBoxService& messages)
    : m_registry(registry), m_files(files), m_processes(processes), m_messages(messages)
{
}

void SystemInfoLauncher::StartSysInfo()
{
    bool started = false;
    try {
        started = findAndStart();
    } catch (const std::exception&) {
        // Whatever went wrong, the user hears the same thing: it is unavailable.
        started = false;
    }
    if (!started)
        m_messages.show(kUnavailable, kApplicationTitle);
}

bool SystemInfoLauncher::findAndStart()
{
    std::string SysInfoPath;
    // The first value names the program itself; whether that file exists is left to the start.
    if (GetKeyValue(RegistryService::Root::LocalMachine, kMsinfoKey, kMsinfoValue, SysInfoPath))
        return m_processes.startProgram(SysInfoPath);

    if (!GetKeyValue(RegistryService::Root::LocalMachine, kLocationKey, kLocationValue,
                     SysInfoPath))
        return false;
    SysInfoPath += kProgramFile;
    if (!m_files.fileExists(SysInfoPath))
        return false;
    return m_processes.startProgram(SysInfoPath);
}

bool SystemInfoLauncher::GetKeyValue(RegistryService::Root KeyRoot, std::string_view KeyName,
                                     std::string_view SubKeyRef, std::string& KeyVal)
{
    const std::optional<RegistryService::Key> key = m_registry.openKey(KeyRoot, KeyName);
    if (!key) {
        KeyVal.clear();
        return false;
    }
    const OpenRegistryKey open(m_registry, *key);
    return readValue(open.key(), SubKeyRef, KeyVal);
}

bool SystemInfoLauncher::readValue(RegistryService::Key key, std::string_view SubKeyRef,
                                   std::string& KeyVal)
{
    std::array<std::uint8_t, kValueBufferSize> buffer{};
    const std::optional<RegistryService::Value> value =
        m_registry.queryValue(key, SubKeyRef, buffer);
    if (!value || value->size > buffer.size()) {
        KeyVal.clear();
        return false;
    }
    if (value->size == 0)
        throw std::runtime_error("the registry value holds no bytes");

    switch (value->type) {
    case RegistryService::kTextType: {
        std::size_t length = value->size;
        if (buffer[length - 1] == 0)
            --length;
        KeyVal.assign(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(length));
        break;
    }
    case RegistryService::kNumber32Type:
        KeyVal = "&h" + hexDigits(littleEndianNumber(buffer.data(), value->size));
        break;
    default: break; // KeyVal stays as it came in
    }
    return true;
}

} // namespace tvt
