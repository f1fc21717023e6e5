#pragma once

#include "documents/DocumentCatalogue.h"

#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>
#include <stdexcept>
#include <string>

namespace tvt {

// A file the user named that cannot be read; the message is "PATH: what is wrong".
class InputFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The most a document, a manifest or a console dump may hold: the limit of a document.
inline constexpr std::uint64_t kInputFileLimit = kLargestDocument;

// A file the user named, open for reading. Only a regular file is opened: a folder, a FIFO or a
// device is refused by name before it is opened (and checked again once open, without waiting
// for a writer, should it have been swapped in between), as is a file that is not there, a link
// that leads nowhere, and a file that cannot be read. A read that fails throws InputFileError
// from the stream, naming the file. Throws InputFileError.
class InputFile {
public:
    explicit InputFile(const std::filesystem::path& path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // The size when it was opened.
    std::uint64_t size() const;
    std::istream& stream();

private:
    struct Open;
    std::unique_ptr<Open> m_open;
};

// The bytes of a file the user named (a manifest, a console dump, a document), opened as
// InputFile is. A file larger than limit is refused before a byte is read, and so is one that
// grows past it while it is read. Throws InputFileError.
std::string readInputFile(const std::filesystem::path& path, std::uint64_t limit = kInputFileLimit);

} // namespace tvt
