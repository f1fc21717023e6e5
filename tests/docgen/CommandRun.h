#pragma once

#include "DocgenCommand.h"
#include "DocgenError.h"

#include <sstream>
#include <string>
#include <vector>

namespace docgen {

// Runs one docgen command in this process as docgen runs it, its arguments parsed first; gives
// its message when it fails, "" when it is done.
inline std::string run(const DocgenCommand& command, const std::vector<std::string>& args)
{
    const Arguments arguments(args.begin(), args.end());
    std::ostringstream out;
    try {
        runCommand(command, arguments, out);
    } catch (const DocgenError& error) {
        return error.what();
    }
    return {};
}

} // namespace docgen
