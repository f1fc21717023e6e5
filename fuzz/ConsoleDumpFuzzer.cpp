// Any bytes given to the console dump reader give rows or the line at fault with a short
// message, never a crash; the rows it accepts are laid out and read back as the same rows.
#include "documents/ConsoleDump.h"
#include "documents/ConsoleRowFormat.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// The longest message: a few quoted fields (each at most 80 bytes, a control character as
// four) and the words around them, whatever the input.
constexpr std::size_t kLongestMessage = 1024;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const tvt::ConsoleDumpReadResult read = tvt::readConsoleDump(text);
    if (read.ok() != (read.errorLine == 0))
        std::abort(); // an error always names its line, and success names none
    if (read.error.size() > kLongestMessage)
        std::abort();
    if (!read.ok())
        return 0;
    std::string again;
    for (const tvt::ConsoleRow& row : read.rows) {
        const std::string line = tvt::formatConsoleRow(row);
        // The console's fill can take a line just under the limit past it.
        if (line.size() > tvt::kLongestDumpLine)
            return 0;
        again += line + "\n";
    }
    const tvt::ConsoleDumpReadResult reread = tvt::readConsoleDump(again);
    if (!reread.ok() || reread.rows != read.rows || reread.counted)
        std::abort();
    return 0;
}
