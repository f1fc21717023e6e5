#pragma once

#include <string_view>

namespace tvt {

// Starts other programs. Paths are in the system's narrow encoding.
class ProcessService {
public:
    virtual ~ProcessService() = default;

    // Starts the program at the path, with no arguments, in a window of normal size that
    // receives the focus, and returns without waiting for it. False when it did not start.
    [[nodiscard]] virtual bool startProgram(std::string_view path) = 0;
};

} // namespace tvt
