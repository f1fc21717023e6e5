#include "platform/NativeServices.h"

#include "platform/qt/DesktopUrlOpener.h"
#include "platform/qt/QtFileSystemService.h"
#include "platform/qt/QtMessageBoxService.h"
#include "platform/qt/QtProcessService.h"
#include "platform/qt/RegistryStandIn.h"

namespace tvt {

// Every desktop but Windows: Qt's message boxes, file test, program start and address opener,
// and a stand-in for the registry.
struct NativeServices::Implementations {
    explicit Implementations(RegistryValueName systemInfo)
        : registry(RegistryStandIn::fromEnvironment(systemInfo))
    {
    }

    QtMessageBoxService messages;
    RegistryStandIn registry;
    QtFileSystemService files;
    QtProcessService processes;
    DesktopUrlOpener urls;
};

NativeServices::NativeServices(RegistryValueName systemInfo)
    : m_implementations(std::make_unique<Implementations>(systemInfo))
{
}

NativeServices::~NativeServices() = default;

MessageBoxService& NativeServices::messages() { return m_implementations->messages; }
RegistryService& NativeServices::registry() { return m_implementations->registry; }
FileSystemService& NativeServices::files() { return m_implementations->files; }
ProcessService& NativeServices::processes() { return m_implementations->processes; }
UrlOpener& NativeServices::urls() { return m_implementations->urls; }

} // namespace tvt
