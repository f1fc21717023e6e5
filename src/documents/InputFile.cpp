#include "documents/InputFile.h"

#include "platform/Utf8Path.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

namespace tvt {

namespace fs = std::filesystem;

std::string readInputFile(const fs::path& path)
{
    const std::string shown = utf8Path(path);
    const auto fail = [&](const std::string& why) { throw InputFileError(shown + ": " + why); };
    const auto reason = [] { return std::generic_category().message(errno ? errno : EIO); };
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found)
        fail("no such file");
    if (error)
        fail("cannot be read (" + error.message() + ")");
    if (status.type() == fs::file_type::directory)
        fail("a folder, not a file");
    if (status.type() != fs::file_type::regular)
        fail("not a regular file");
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        fail("cannot be opened (" + reason() + ")");
    try {
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (in.bad())
            fail("cannot be read (" + reason() + ")");
        return text;
    } catch (const std::ios_base::failure&) {
        // The stream library reports a failed read (EIO) by throwing, whatever it is asked.
        fail("cannot be read (" + reason() + ")");
    }
    return {};
}

} // namespace tvt
