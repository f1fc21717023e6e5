#include "AtomicFile.h"

#include "DocgenCommand.h"

#include <fstream>
#include <system_error>

namespace docgen {

namespace fs = std::filesystem;

namespace {

fs::path temporaryFor(const fs::path& path)
{
    return path.parent_path() / ("." + path.filename().string() + ".docgen-tmp");
}

void removeQuietly(const std::vector<fs::path>& paths)
{
    for (const auto& path : paths) {
        std::error_code ignored;
        fs::remove(path, ignored);
    }
}

} // namespace

void writeFilesAtomically(const std::vector<PendingFile>& files)
{
    std::vector<fs::path> written;
    for (const PendingFile& file : files) {
        const fs::path temporary = temporaryFor(file.path);
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (out)
            out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
        out.close();
        if (!out) {
            written.push_back(temporary);
            removeQuietly(written);
            throw DocgenError(file.path.string() + ": cannot be written");
        }
        written.push_back(temporary);
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::error_code error;
        fs::rename(written[i], files[i].path, error);
        if (error) {
            removeQuietly({written.begin() + static_cast<std::ptrdiff_t>(i), written.end()});
            throw DocgenError(files[i].path.string() + ": cannot be replaced (" + error.message() +
                              ")");
        }
    }
}

} // namespace docgen
