#include "DocgenCommand.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

namespace docgen {

namespace fs = std::filesystem;

std::string readWholeFile(const fs::path& path)
{
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found)
        throw DocgenError(path.string() + ": no such file");
    if (!error && status.type() != fs::file_type::regular)
        throw DocgenError(path.string() + ": not a file");
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw DocgenError(path.string() + ": cannot be opened (" +
                          std::generic_category().message(errno ? errno : EIO) + ")");
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        throw DocgenError(path.string() + ": cannot be read (" +
                          std::generic_category().message(errno ? errno : EIO) + ")");
    return text;
}

} // namespace docgen
