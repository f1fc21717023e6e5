#pragma once

namespace tvt {

class FileSystemService;
class MessageBoxService;
class ProcessService;
class RegistryService;
class UrlOpener;

// The desktop services that the windows use, handed in by main (or by a test).
struct DesktopServices {
    MessageBoxService& messages;
    RegistryService& registry;
    FileSystemService& files;
    ProcessService& processes;
    UrlOpener& urls;
};

} // namespace tvt
