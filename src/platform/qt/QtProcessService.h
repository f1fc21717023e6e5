#pragma once

#include "platform/ProcessService.h"

namespace tvt {

// Starts a program as a detached process, which nobody waits for (Qt's QProcess): no shell reads
// the path, the program gets no arguments, and it is never left behind as a zombie of this one.
// The program on Linux and every other desktop but Windows.
class QtProcessService final : public ProcessService {
public:
    [[nodiscard]] bool startProgram(std::string_view path) override;
};

} // namespace tvt
