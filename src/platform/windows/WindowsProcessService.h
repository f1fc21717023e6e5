#pragma once

#include "platform/ProcessService.h"

namespace tvt {

// Starts a program by its full path with CreateProcess: the path is the program, never a
// command line to be split at its spaces.
class WindowsProcessService final : public ProcessService {
public:
    [[nodiscard]] bool startProgram(std::string_view path) override;
};

} // namespace tvt
