#include "platform/WriteRefusal.h"

#include <system_error>

#include "platform/windows/WindowsApi.h"

namespace tvt {

std::optional<std::string> refusalToWrite(const std::filesystem::path& folder)
{
    // docgen is the one program that asks; the probe's name says whose it is.
    const std::filesystem::path probe =
        folder / (L".write-check.docgen-" + std::to_wstring(GetCurrentProcessId()) + L".tmp");
    const HANDLE file = CreateFileW(
        probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
        FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_EXISTS) // a file of that name made there: the folder takes files
            return std::nullopt;
        return std::error_code(static_cast<int>(error), std::system_category()).message();
    }
    CloseHandle(file);
    return std::nullopt;
}

} // namespace tvt
