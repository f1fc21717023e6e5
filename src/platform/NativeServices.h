#pragma once

#ifdef _WIN32
#include "platform/windows/WindowsFileSystemService.h"
#include "platform/windows/WindowsProcessService.h"
#include "platform/windows/WindowsRegistryService.h"
#else
#include "platform/qt/QtFileSystemService.h"
#include "platform/qt/QtProcessService.h"
#include "platform/qt/RegistryStandIn.h"
#endif

#include "platform/RegistryService.h"

namespace tvt {

// The registry, file test and program start of the desktop this program was built for.
// systemInfo names the one registry value a desktop without a registry answers.
class NativeServices {
public:
#ifdef _WIN32
    explicit NativeServices(RegistryValueName) {}
#else
    explicit NativeServices(RegistryValueName systemInfo)
        : m_registry(RegistryStandIn::fromEnvironment(systemInfo))
    {
    }
#endif

    RegistryService& registry() { return m_registry; }
    FileSystemService& files() { return m_files; }
    ProcessService& processes() { return m_processes; }

private:
#ifdef _WIN32
    WindowsRegistryService m_registry;
    WindowsFileSystemService m_files;
    WindowsProcessService m_processes;
#else
    RegistryStandIn m_registry;
    QtFileSystemService m_files;
    QtProcessService m_processes;
#endif
};

} // namespace tvt
