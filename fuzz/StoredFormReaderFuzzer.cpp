// Any bytes given to the stored-form reader give lines or an error, never a crash; lines that
// it reads back from what the writer wrote are the lines written. Read into the plain text, whole
// or a few bytes at a time as a file is, they give the same error, and the same text with the
// starts of its lines.
#include "documents/DocumentSource.h"
#include "documents/StoredFormReader.h"
#include "documents/StoredFormWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

// The plain text read whole and read in blocks of 1 to 8 bytes (their sizes taken from the bytes
// themselves) agree with each other, with the lines' error and with the line starts of the text.
void checkPlainText(std::string_view rtf, const std::string& linesError)
{
    std::u16string whole;
    std::vector<std::int32_t> wholeStarts;
    const std::string error = tvt::readStoredFormText(rtf, whole, wholeStarts);
    if (error != linesError)
        std::abort();
    if (error.empty() ? wholeStarts != tvt::lineStarts(whole)
                      : !whole.empty() || !wholeStarts.empty())
        std::abort();
    std::size_t at = 0;
    const auto read = [&](char* into, std::size_t room) {
        const std::size_t block = at < rtf.size() ? 1 + static_cast<unsigned char>(rtf[at]) % 8 : 1;
        const std::size_t count = std::min({block, room, rtf.size() - at});
        std::memcpy(into, rtf.data() + at, count);
        at += count;
        return count;
    };
    std::u16string inBlocks;
    std::vector<std::int32_t> blockStarts;
    if (tvt::readStoredFormText(read, rtf.size(), inBlocks, blockStarts) != error ||
        inBlocks != whole || blockStarts != wholeStarts)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view rtf(reinterpret_cast<const char*>(data), size);
    const tvt::StoredFormReadResult read = tvt::readStoredForm(rtf);
    checkPlainText(rtf, read.error);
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
