#include "platform/NativeServices.h"

#include "platform/qt/QtMessageBoxService.h"
#include "platform/windows/ShellUrlOpener.h"
#include "platform/windows/WindowsFileSystemService.h"
#include "platform/windows/WindowsProcessService.h"
#include "platform/windows/WindowsRegistryService.h"

namespace tvt {

// Windows: its own registry, file test, program start and shell; the message boxes are Qt's.
struct NativeServices::Implementations {
    QtMessageBoxService messages;
    WindowsRegistryService registry;
    WindowsFileSystemService files;
    WindowsProcessService processes;
    ShellUrlOpener urls;
};

// The registry answers every value itself.
NativeServices::NativeServices(RegistryValueName)
    : m_implementations(std::make_unique<Implementations>())
{
}

NativeServices::~NativeServices() = default;

MessageBoxService& NativeServices::messages() { return m_implementations->messages; }
RegistryService& NativeServices::registry() { return m_implementations->registry; }
FileSystemService& NativeServices::files() { return m_implementations->files; }
ProcessService& NativeServices::processes() { return m_implementations->processes; }
UrlOpener& NativeServices::urls() { return m_implementations->urls; }

} // namespace tvt
