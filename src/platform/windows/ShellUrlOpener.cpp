#include "platform/windows/ShellUrlOpener.h"

// windows.h first (as the Windows files include it): shellapi.h builds on it.
#include "platform/windows/WindowsApi.h"

#include <shellapi.h>

#include <string>

namespace tvt {

void ShellUrlOpener::open(std::u16string_view address)
{
    static_assert(sizeof(wchar_t) == sizeof(char16_t));
    const std::wstring file(address.begin(), address.end());
    ShellExecuteW(nullptr, L"open", file.c_str(), nullptr, L"", SW_SHOWMINIMIZED);
}

} // namespace tvt
