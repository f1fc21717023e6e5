#pragma once

#include "about/SystemInfoLauncher.h"
#include "platform/DesktopServices.h"
#include "platform/NativeServices.h"

namespace tvt {

// The real desktop services of the platform the program was built for, in one place, for main
// and for the tools and benchmarks that run the program's windows.
class NativeDesktop {
public:
    DesktopServices services()
    {
        return {m_native.messages(), m_native.registry(), m_native.files(), m_native.processes(),
                m_native.urls()};
    }

private:
    NativeServices m_native{{SystemInfoLauncher::kMsinfoKey, SystemInfoLauncher::kMsinfoValue}};
};

} // namespace tvt
