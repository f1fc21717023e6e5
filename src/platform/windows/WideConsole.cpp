#include "platform/WideConsole.h"

#include <iterator>

#include "platform/windows/WindowsApi.h"

namespace tvt {

std::optional<WideConsole> WideConsole::of(StandardHandle which)
{
    const HANDLE handle =
        GetStdHandle(which == StandardHandle::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    DWORD mode = 0;
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode))
        return std::nullopt;
    return WideConsole(handle);
}

bool WideConsole::write(std::u16string_view text) const
{
    while (!text.empty()) {
        DWORD written = 0;
        if (!WriteConsoleW(m_handle, reinterpret_cast<const wchar_t*>(text.data()),
                           static_cast<DWORD>(text.size()), &written, nullptr) ||
            written == 0)
            return false;
        text.remove_prefix(written);
    }
    return true;
}

bool WideConsole::writeUtf8WithoutAllocating(std::string_view text) const
{
    wchar_t wide[1024];
    if (text.empty() || text.size() > std::size(wide))
        return text.empty();
    const int units = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                          wide, static_cast<int>(std::size(wide)));
    DWORD written = 0;
    return units > 0 && WriteConsoleW(m_handle, wide, static_cast<DWORD>(units), &written, nullptr);
}

} // namespace tvt
