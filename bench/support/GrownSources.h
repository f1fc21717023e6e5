#pragma once

// The shipped documents' sources, read from the source tree and grown for the benchmarks of large
// documents: each row there many times under names of its own.

#include "documents/ConsoleDump.h"
#include "documents/ConsoleRow.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tvt::bench {

// A file under documents/source/ of the source tree.
inline std::string readSource(const std::filesystem::path& relative)
{
    std::ifstream in(std::filesystem::path(TVT_SOURCE_DIR) / "documents" / "source" / relative,
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// "name" for the first copy, "name_7" for the eighth.
inline std::string copyName(std::string_view name, int copy)
{
    return copy == 0 ? std::string(name) : std::string(name) + "_" + std::to_string(copy);
}

// The rows of the shipped console dump, each there copies times under names of its own.
inline std::vector<ConsoleRow> grownConsoleRows(int copies)
{
    const ConsoleDumpReadResult dump = readConsoleDump(readSource("console-dump.txt"));
    if (!dump.ok())
        throw std::runtime_error("the shipped console dump: line " +
                                 std::to_string(dump.errorLine) + ": " + dump.error);
    std::vector<ConsoleRow> rows;
    rows.reserve(dump.rows.size() * static_cast<std::size_t>(copies));
    for (int copy = 0; copy < copies; ++copy)
        for (ConsoleRow row : dump.rows) {
            row.name = copyName(row.name, copy);
            rows.push_back(std::move(row));
        }
    return rows;
}

} // namespace tvt::bench
