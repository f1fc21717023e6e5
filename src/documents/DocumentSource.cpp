#include "documents/DocumentSource.h"

#include "documents/StoredFormReader.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

namespace tvt {

namespace fs = std::filesystem;

DocumentSource DocumentSource::fromFolder(const fs::path& folder,
                                          std::vector<std::string>& problems)
{
    DocumentSource source;
    std::error_code folderError;
    if (!fs::is_directory(folder, folderError)) {
        const std::u8string name = folder.u8string();
        problems.push_back(std::string(name.begin(), name.end()) + ": no such folder");
        return source;
    }
    for (const CatalogueEntry& entry : documentCatalogue()) {
        if (entry.id == DocumentId::Help)
            continue; // the program's own guide is never replaced
        const fs::path file = folder / entry.fileName;
        const std::u8string name = file.u8string();
        const std::string shown(name.begin(), name.end()); // UTF-8 on every system
        std::error_code error;
        if (!fs::exists(file, error))
            continue;
        errno = 0;
        std::ifstream in(file, std::ios::binary);
        std::string rtf{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (!in.good() && !in.eof()) {
            problems.push_back(shown + ": cannot be read (" +
                               std::generic_category().message(errno ? errno : EIO) + ")");
            continue;
        }
        std::u16string text;
        if (const std::string problem = readStoredFormText(rtf, text); !problem.empty()) {
            problems.push_back(shown + ": " + problem);
            continue;
        }
        source.m_own[index(entry.id)] = std::move(rtf);
    }
    return source;
}

std::string_view DocumentSource::storedForm(DocumentId id) const
{
    if (const std::optional<std::string>& own = m_own[index(id)])
        return *own;
    return tvt::storedForm(id);
}

const DocumentSource& builtInDocuments()
{
    static const DocumentSource builtIn;
    return builtIn;
}

} // namespace tvt
