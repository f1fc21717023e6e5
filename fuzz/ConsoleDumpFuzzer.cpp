// Any bytes given to the console dump reader give rows or the line at fault, never a crash; the
// rows it accepts are laid out and read back as the same rows.
#include "documents/ConsoleDump.h"
#include "documents/ConsoleRowFormat.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const tvt::ConsoleDumpReadResult read = tvt::readConsoleDump(text);
    if (read.ok() != (read.errorLine == 0))
        std::abort(); // an error always names its line, and success names none
    if (!read.ok())
        return 0;
    std::string again;
    for (const tvt::ConsoleRow& row : read.rows)
        again += tvt::formatConsoleRow(row) + "\n";
    const tvt::ConsoleDumpReadResult reread = tvt::readConsoleDump(again);
    if (!reread.ok() || reread.rows != read.rows)
        std::abort();
    return 0;
}
