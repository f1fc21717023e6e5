#pragma once

#include "platform/ProcessService.h"

namespace tvt {

// Starts a program as a process of its own session, which nobody waits for: no shell reads
// the path, and the started program is never left behind as a zombie of this one.
class PosixProcessService final : public ProcessService {
public:
    [[nodiscard]] bool startProgram(std::string_view path) override;
};

} // namespace tvt
