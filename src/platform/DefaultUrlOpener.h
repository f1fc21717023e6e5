#pragma once

#ifdef _WIN32
#include "platform/windows/ShellUrlOpener.h"
#else
#include "platform/qt/DesktopUrlOpener.h"
#endif

namespace tvt {

// The address opener of the desktop this program was built for.
#ifdef _WIN32
using DefaultUrlOpener = ShellUrlOpener;
#else
using DefaultUrlOpener = DesktopUrlOpener;
#endif

} // namespace tvt
