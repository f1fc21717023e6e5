#pragma once

#include "platform/RegistryService.h"

#include <string>
#include <string_view>

namespace tvt {

class FileSystemService;
class MessageBoxService;
class ProcessService;

// Finds the system information program through two registry values and starts it, or tells
// the user that it cannot.
class SystemInfoLauncher {
public:
    static constexpr std::string_view kMsinfoKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
    static constexpr std::string_view kMsinfoValue = "PATH";
    static constexpr std::string_view kLocationKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
    static constexpr std::string_view kLocationValue = "MSINFO";
    static constexpr std::string_view kProgramFile = "\\MSINFO32.EXE";
    static constexpr std::u16string_view kUnavailable =
        u"System Information Is Unavailable At This Time";
    // The largest value read, in bytes; a longer one counts as missing.
    static constexpr std::size_t kValueBufferSize = 1024;

    SystemInfoLauncher(RegistryService& registry, FileSystemService& files,
                       ProcessService& processes, MessageBoxService& messages);

    // Starts the program, or shows the one message when any step fails.
    void StartSysInfo();

    // Reads the value SubKeyRef of the key KeyName under KeyRoot into KeyVal: text as it is, a
    // 32-bit number as "&h" and its hexadecimal digits; a value of another type leaves KeyVal
    // as it came in. False, with KeyVal emptied, when there is no such key or value.
    // A value of no bytes at all throws std::runtime_error. The key is closed on every path.
    bool GetKeyValue(RegistryService::Root KeyRoot, std::string_view KeyName,
                     std::string_view SubKeyRef, std::string& KeyVal);

private:
    bool findAndStart();
    bool readValue(RegistryService::Key key, std::string_view SubKeyRef, std::string& KeyVal);

    RegistryService& m_registry;
    FileSystemService& m_files;
    ProcessService& m_processes;
    MessageBoxService& m_messages;
};

} // namespace tvt
