#pragma once

#include "app/WindowInstances.h"
#include "support/FakeMessageBoxService.h"

namespace tvt {

// Fakes of every desktop service the windows use, and the window instances built on them.
struct TestDesktop {
    FakeMessageBoxService messages;

    DesktopServices services() { return DesktopServices{messages}; }
};

} // namespace tvt
