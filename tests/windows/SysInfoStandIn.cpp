// Stands in for the system information program: it writes started.txt beside itself, holding
// its own path and the window show mode it was started with, and ends.
#include <cstdio>
#include <string>

#include <windows.h>

int main()
{
    char self[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, self, MAX_PATH);
    if (length == 0 || length == MAX_PATH)
        return 1;
    std::string marker(self, length);
    marker.erase(marker.find_last_of('\\') + 1);
    marker += "started.txt";

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    ::GetStartupInfoA(&startup);
    const int show = (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : -1;

    // Written under another name first, so a reader never sees half a file.
    const std::string partial = marker + ".part";
    std::FILE* file = std::fopen(partial.c_str(), "wb");
    if (!file)
        return 1;
    std::fprintf(file, "%s\n%d\n", self, show);
    std::fclose(file);
    return ::MoveFileExA(partial.c_str(), marker.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
