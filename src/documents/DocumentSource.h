#pragma once

#include "documents/DocumentCatalogue.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tvt {

// Where the windows take their documents from: the ones compiled into the program, or a user's
// own in their place (TarnwickVelmoraTool --documents FOLDER).
class DocumentSource {
public:
    // The built-in documents only; the program reads no file.
    DocumentSource() = default;

    // The five reference documents found in folder under their file names in documents/
    // ("cvar-list.rtf" ...) in place of the built-in ones; the help document stays built in. A
    // document that is missing stays built in; one that cannot be read or is not in the stored
    // form stays built in too, and problems gets "FILE: what is wrong" for it (a folder that is
    // not there, "FOLDER: no such folder"; one that holds none of the five, says so).
    static DocumentSource fromFolder(const std::filesystem::path& folder,
                                     std::vector<std::string>& problems);

    // The user's own stored form of a document in place of the built-in one, for the windows
    // opened from now on (a game's, once read).
    void setOwn(DocumentId id, std::string storedForm);

    // The document's RTF text, the user's own where there is one.
    std::string_view storedForm(DocumentId id) const;
    bool isOwn(DocumentId id) const { return m_own[index(id)].has_value(); }

private:
    static std::size_t index(DocumentId id) { return static_cast<std::size_t>(id); }

    std::array<std::optional<std::string>, 6> m_own;
};

// The source of the built-in documents alone, for whoever is given no other.
const DocumentSource& builtInDocuments();

} // namespace tvt
