#include "documents/DocumentSource.h"

#include "documents/InputFile.h"
#include "documents/StoredFormReader.h"
#include "platform/Utf8Path.h"

#include <system_error>

namespace tvt {

namespace fs = std::filesystem;

DocumentSource DocumentSource::fromFolder(const fs::path& folder,
                                          std::vector<std::string>& problems)
{
    DocumentSource source;
    const std::string shownFolder = utf8Path(folder); // UTF-8 on every system
    std::error_code folderError;
    const fs::file_status status = fs::status(folder, folderError);
    if (status.type() == fs::file_type::not_found) {
        problems.push_back(shownFolder + ": no such folder");
        return source;
    }
    if (!fs::is_directory(status)) {
        problems.push_back(shownFolder + ": not a folder");
        return source;
    }
    bool anyThere = false;
    for (const CatalogueEntry& entry : documentCatalogue()) {
        if (entry.id == DocumentId::Help)
            continue; // the program's own guide is never replaced
        const fs::path file = folder / entry.fileName;
        std::error_code error;
        if (fs::symlink_status(file, error).type() == fs::file_type::not_found)
            continue;
        anyThere = true;
        try {
            std::string rtf = readInputFile(file);
            std::u16string text;
            if (const std::string problem = readStoredFormText(rtf, text); !problem.empty()) {
                problems.push_back(utf8Path(file) + ": " + problem);
                continue;
            }
            source.m_own[index(entry.id)] = std::move(rtf);
        } catch (const InputFileError& unreadable) {
            problems.push_back(unreadable.what());
        }
    }
    if (!anyThere) {
        std::string names;
        for (const CatalogueEntry& entry : documentCatalogue())
            if (entry.id != DocumentId::Help)
                names += (names.empty() ? "" : ", ") + std::string(entry.fileName);
        problems.push_back(shownFolder + ": holds none of the documents (" + names + ")");
    }
    return source;
}

void DocumentSource::setOwn(DocumentId id, std::string storedForm)
{
    m_own[index(id)] = std::move(storedForm);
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
