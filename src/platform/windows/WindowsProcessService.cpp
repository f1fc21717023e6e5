#include "platform/windows/WindowsProcessService.h"

#include <string>

#include "platform/windows/WindowsApi.h"

namespace tvt {

bool WindowsProcessService::startProgram(std::string_view path)
{
    // No Windows path holds a quote or a zero byte; either would change what is started.
    if (path.empty() || path.find_first_of(std::string_view("\"\0", 2)) != std::string_view::npos)
        return false;
    const std::string program(path);
    // The program sees its own path, quoted, as its command line, as when started from Explorer.
    std::string commandLine = "\"" + program + "\"";

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          nullptr, &startup, &process))
        return false;
    // We are the foreground program (the user just pressed our button): let its window come
    // to the front.
    ::AllowSetForegroundWindow(process.dwProcessId);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return true;
}

} // namespace tvt
