// Any bytes given to the stored-form reader give lines or an error, never a crash; lines that
// it reads back from what the writer wrote are the lines written.
#include "documents/StoredFormReader.h"
#include "documents/StoredFormWriter.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view rtf(reinterpret_cast<const char*>(data), size);
    const tvt::StoredFormReadResult read = tvt::readStoredForm(rtf);
    if (!read.ok()) {
        if (!read.lines.empty())
            std::abort(); // an error leaves no half-read lines behind
        return 0;
    }
    std::string written;
    try {
        written = tvt::writeStoredForm(read.lines);
    } catch (const tvt::UnstorableText&) {
        return 0; // read text that the stored form cannot hold (control codes, \'hh above 126)
    }
    const tvt::StoredFormReadResult again = tvt::readStoredForm(written);
    if (!again.ok() || again.lines != read.lines)
        std::abort();
    return 0;
}
