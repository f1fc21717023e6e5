#pragma once

#include "documents/DocumentCatalogue.h"
#include "documents/DocumentText.h"
#include "documents/FileCopies.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tvt {

// Where the lines of a text start: 0, and the position after each line break ('\n').
std::vector<std::int32_t> lineStarts(std::u16string_view text);

// Where the windows take their documents from: the ones compiled into the program, or a user's
// own in their place (TarnwickVelmoraTool --documents FOLDER).
//
// A user's document from a folder is read once, as it is checked: its file is decoded as it is
// read, a block at a time, so that its bytes are never held whole beside its text; the source
// keeps that plain text (not its stored form), and every window that shows it shares it.
class DocumentSource {
public:
    // The built-in documents only; the program reads no file.
    DocumentSource();
    // Waits for a folder still being read.
    ~DocumentSource();
    DocumentSource(DocumentSource&&) noexcept;
    DocumentSource& operator=(DocumentSource&&) noexcept;

    // The five reference documents found in folder under their file names in documents/
    // ("cvar-list.rtf" ...) in place of the built-in ones; the help document stays built in. A
    // document that is missing stays built in; one that cannot be read or is not in the stored
    // form stays built in too, and problems gets "FILE: what is wrong" for it (a folder that is
    // not there, "FOLDER: no such folder"; one that holds none of the five, says so).
    static DocumentSource fromFolder(const std::filesystem::path& folder,
                                     std::vector<std::string>& problems);
    // The same, read beside the caller, which goes on at once: the documents are read (each on a
    // thread of its own) while the program starts. Whatever asks for them, or for the problems,
    // waits until the folder is read; whenRead, if given, is called (on the reading thread) once
    // it is, and not at all when the reading fails.
    static DocumentSource readingFolder(const std::filesystem::path& folder,
                                        std::function<void()> whenRead = {});
    // What was wrong with the folder's documents, as fromFolder gives it; waits for the reading.
    const std::vector<std::string>& folderProblems() const;

    // The user's own stored form of a document in place of the built-in one, for the windows
    // opened from now on (a game's, once read).
    void setOwn(DocumentId id, std::string storedForm);
    // The same as its text, read already (a game's, decoded beside the windows), so that no
    // window decodes it.
    void setOwnText(DocumentId id, SharedText text);

    // The document's plain text, the user's own where there is one: the text read from the
    // folder itself, or else the text of its stored form, read now unless it is still in use. A
    // stored form is checked before it is taken (the built-in ones by the tests), so it always
    // reads.
    SharedText text(DocumentId id) const;
    bool isOwn(DocumentId id) const;

    // Every copy of the game's files, as the game whose documents are shown was read; null
    // while none was (the documents then tell what they can).
    void setGameCopies(std::shared_ptr<const FileIndex> copies)
    {
        m_gameCopies = std::move(copies);
    }
    const std::shared_ptr<const FileIndex>& gameCopies() const { return m_gameCopies; }

private:
    struct Reading;
    struct FolderRead;
    static std::size_t index(DocumentId id) { return static_cast<std::size_t>(id); }
    static FolderRead readFolder(const std::filesystem::path& folder);
    // Puts in the documents and problems of a folder read (the members it fills are mutable).
    void take(FolderRead read) const;
    // Takes in the folder being read, once it is (the reading is waited for here).
    void settle() const;

    // A user's document: its checked text (from a folder) or its stored form (a game's).
    struct Own {
        SharedText text;
        std::optional<std::string> storedForm;
    };
    // Filled in from the reading thread's result on the first use after it ends; the source is
    // used from one thread.
    mutable std::array<std::optional<Own>, kDocumentCount> m_own;
    mutable std::vector<std::string> m_problems;
    mutable std::unique_ptr<Reading> m_reading;
    // The text last read from a stored form, while anyone still holds it: a viewer and the search
    // over every document then share one text rather than read the form again each.
    mutable std::array<std::weak_ptr<const DocumentText>, kDocumentCount> m_decoded;
    std::shared_ptr<const FileIndex> m_gameCopies;
};

// The source of the built-in documents alone, for whoever is given no other.
const DocumentSource& builtInDocuments();

} // namespace tvt
