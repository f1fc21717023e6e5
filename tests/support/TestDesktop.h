#pragma once

#include "app/WindowInstances.h"
#include "support/FakeFileSystemService.h"
#include "support/FakeMessageBoxService.h"
#include "support/FakeProcessService.h"
#include "support/FakeRegistryService.h"
#include "support/FakeUrlOpener.h"

namespace tvt {

// Fakes of every desktop service the windows use, and the window instances built on them.
struct TestDesktop {
    FakeMessageBoxService messages;
    FakeRegistryService registry;
    FakeFileSystemService files;
    FakeProcessService processes;
    FakeUrlOpener urls;

    DesktopServices services()
    {
        return DesktopServices{messages, registry, files, processes, urls};
    }
};

} // namespace tvt
