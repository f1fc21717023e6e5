#include "DocgenCommand.h"

#include "documents/InputFile.h"

namespace docgen {

std::string readWholeFile(const std::filesystem::path& path)
{
    try {
        return tvt::readInputFile(path);
    } catch (const tvt::InputFileError& error) {
        throw DocgenError(error.what());
    }
}

} // namespace docgen
