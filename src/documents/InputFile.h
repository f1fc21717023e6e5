#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace tvt {

// A file the user named that cannot be read; the message is "PATH: what is wrong".
class InputFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The bytes of a file the user named (a manifest, a console dump, a document). Only a regular
// file is opened: a folder, a FIFO or a device is refused by name, as is a file that is not
// there or cannot be read. Throws InputFileError.
std::string readInputFile(const std::filesystem::path& path);

} // namespace tvt
