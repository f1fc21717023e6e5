#pragma once

#include <filesystem>
#include <streambuf>
#include <string>
#include <string_view>

namespace docgen {

// A message or a name fit for a terminal: control characters other than the line break (an
// escape sequence in a file name, say) are shown as \xHH instead of being sent as they are.
std::string terminalSafe(std::string_view text);

// A path as docgen's messages name it, in UTF-8: as it is when it is short and plain, else
// quoted short (tvt::shownPath).
std::string shownPath(const std::filesystem::path& path);

// A stream buffer that hands on what is written to it made terminalSafe, as it comes (so a
// progress line shows at once).
class TerminalSafeBuffer : public std::streambuf {
public:
    explicit TerminalSafeBuffer(std::streambuf& to) : m_to(to) {}

protected:
    int overflow(int c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    std::streambuf& m_to;
};

} // namespace docgen
