#pragma once

#include "platform/FileSystemService.h"
#include "platform/MessageBoxService.h"
#include "platform/ProcessService.h"
#include "platform/RegistryService.h"
#include "platform/UrlOpener.h"

#include <memory>

namespace tvt {

// The real services of the desktop this program was built for: its message boxes, registry,
// file test, program start and address opener. Which implementations those are is chosen in
// one place, platform/CMakeLists.txt, which builds this class from windows/NativeServices.cpp
// for Windows and from qt/NativeServices.cpp for every other desktop. systemInfo names the one
// registry value that a desktop without a registry answers.
class NativeServices {
public:
    explicit NativeServices(RegistryValueName systemInfo);
    ~NativeServices();
    NativeServices(const NativeServices&) = delete;
    NativeServices& operator=(const NativeServices&) = delete;

    MessageBoxService& messages();
    RegistryService& registry();
    FileSystemService& files();
    ProcessService& processes();
    UrlOpener& urls();

private:
    struct Implementations;
    std::unique_ptr<Implementations> m_implementations;
};

} // namespace tvt
