#pragma once

#include "documents/DocumentCatalogue.h"
#include "documents/DocumentSource.h"
#include "documents/FileCopies.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tvt {

// A row of one of the three listings, as a hit tells of it.
struct ListingRowDetails {
    bool folder = false;      // a folder (or total) row; otherwise a file row
    bool total = false;       // a folder's total row, which closes its block
    std::u16string wholePath; // as the document writes it: the folder's path, and a file's name
    std::string relativePath; // from the game's folder, "/" between names, UTF-8; "" if unknown
    // A file: the size of the copy the game gets, where known. A folder: the bytes of its own
    // files (a total row: of its whole subtree), as its row gives them.
    std::optional<std::uint64_t> size;
    std::u16string pack; // in the pack listing: the pack whose section holds the row
    FileCopies copies;   // a file's copies in the game's packs and loose folders
};

// A row of the cvar or command list, its columns apart.
struct ConsoleRowDetails {
    std::u16string name;
    std::u16string value; // "cmd" for a command
    std::u16string flags; // ", a, sv", or empty
    std::u16string help;
    // Where the user's own list is shown: the built-in list's value when it differs, and
    // whether the built-in list has the name at all.
    std::optional<std::u16string> builtInValue;
    bool notBuiltIn = false;
};

// What a hit's line is, told without opening its viewer.
struct HitDetails {
    std::int32_t line = 0; // from 0
    std::u16string lineText;
    std::variant<std::monostate, ListingRowDetails, ConsoleRowDetails> row; // monostate: text
};

// What the search over every document knows of the documents as they are shown: where each
// listing's folders start, which pack each row of the pack listing lies in, every file's copies,
// and the built-in console values. Built once for the five texts it is given, then only read.
class DocumentIndex {
public:
    struct Inputs {
        std::array<SharedText, kDocumentCount> texts; // the five searched ones; the help unused
        std::array<bool, kDocumentCount> own{};       // the user's own, not the built-in one
        // The copies as the game was read; without them, the pack listing's sections tell
        // which pack holds what (sizes unknown).
        std::shared_ptr<const FileIndex> gameCopies;
        // The built-in cvar and command lists, where the user's own are shown, to tell their
        // values from. Given rather than fetched, as the index may be built on another thread.
        std::array<SharedText, kDocumentCount> builtIn;
    };
    explicit DocumentIndex(Inputs inputs);
    ~DocumentIndex();
    DocumentIndex(const DocumentIndex&) = delete;
    DocumentIndex& operator=(const DocumentIndex&) = delete;

    const Inputs& inputs() const { return m_inputs; }
    const FileIndex& copies() const { return *m_copies; }

    // The line at a position of a document's text (from 0), and what its row says.
    HitDetails details(DocumentId id, std::int32_t position) const;

    // Whether a hit in the cvar or command list lies in a row's name, before its first
    // separator: such a hit answers "what is this variable" and is listed first.
    bool inConsoleName(DocumentId id, std::int32_t position) const;
    // Puts the hits of a console list that lie in a row's name before its other hits, each part
    // in the order found; says whether any moved.
    bool putNameHitsFirst(DocumentId id, std::vector<std::int32_t>& positions) const;

    // The bytes the index adds to the documents, for the benchmarks.
    std::size_t memoryBytes() const;

private:
    struct Listing;
    ListingRowDetails listingRow(DocumentId id, std::int32_t line) const;
    ConsoleRowDetails consoleRow(DocumentId id, std::u16string_view line) const;

    Inputs m_inputs;
    std::shared_ptr<const FileIndex> m_copies;
    std::array<std::unique_ptr<Listing>, 3> m_listings; // character, model, pack
    // The built-in lists' values by name, for telling the user's own values from them.
    std::vector<std::pair<std::u16string, std::u16string>> m_builtInValues;
};

// The game-relative path of a text's characters as UTF-8 ("/" for "\").
std::string relativeUtf8(std::u16string_view path);

} // namespace tvt
