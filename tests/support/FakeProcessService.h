#pragma once

#include "platform/ProcessService.h"

#include <set>
#include <string>
#include <vector>

namespace tvt {

// Starts succeed only for the paths of installed programs; records every attempt.
class FakeProcessService final : public ProcessService {
public:
    bool startProgram(std::string_view path) override
    {
        attempts.emplace_back(path);
        if (!programs.contains(std::string(path)))
            return false;
        started.emplace_back(path);
        return true;
    }

    std::set<std::string> programs;
    std::vector<std::string> attempts;
    std::vector<std::string> started;
};

} // namespace tvt
