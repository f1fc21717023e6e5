#pragma once

#include <optional>
#include <string_view>

namespace tvt {

// Standard output and standard error.
enum class StandardHandle { Output, Error };

// A standard stream that is a console taking any letter as UTF-16 through a call of its own: a
// Windows console, whose code page holds a few hundred letters at most (GetConsoleMode succeeds
// on its handle; WriteConsoleW writes it). A stream redirected to a file or a pipe is none, and
// nor is either stream on any other system, whose terminals take UTF-8 bytes as they are.
class WideConsole {
public:
    // The console of that stream, or nullopt when it is none.
    static std::optional<WideConsole> of(StandardHandle which);

    // Writes the whole text; false when the console took none of what was left.
    bool write(std::u16string_view text) const;

    // For the handler of an interrupt, which may not allocate: writes a short UTF-8 text (of
    // 1024 bytes at most) as UTF-16. False when the text is longer or was not written.
    bool writeUtf8WithoutAllocating(std::string_view text) const;

private:
    explicit WideConsole(void* handle) : m_handle(handle) {}

    void* m_handle; // the console's HANDLE
};

} // namespace tvt
