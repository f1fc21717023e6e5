#pragma once

namespace tvt {

class DocumentSource;
class FileSystemService;
class MessageBoxService;
class ProcessService;
class RegistryService;
class UrlOpener;

// The desktop services that the windows use, handed in by main (or by a test), and where the
// windows take their documents from.
struct DesktopServices {
    MessageBoxService& messages;
    RegistryService& registry;
    FileSystemService& files;
    ProcessService& processes;
    UrlOpener& urls;
    const DocumentSource& documents;
};

} // namespace tvt
