#pragma once

#include "documents/ConsoleDump.h"
#include "documents/ConsoleRow.h"
#include "documents/DocumentCatalogue.h"
#include "documents/FileCopies.h"
#include "documents/FolderTree.h"
#include "documents/PackDirectory.h"
#include "documents/StoredFormWriter.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tvt {

// What to read of a user's own game: the game's folder (its pack*.vpk files and the mods
// installed loose in its models\ and materials\ folders) and, for the cvar and command lists, a
// console dump saved from its console. Either may be left out: an empty folder reads no
// listings, and no dump no console lists.
struct GameInput {
    std::filesystem::path folder;
    std::optional<std::filesystem::path> consoleDump;
    // Whether the copies of a path held more than once have their bytes compared: the program
    // and docgen where tell "identical" or "differs"; docgen game, which writes the listings
    // alone, reads no more than it writes.
    enum class Comparisons { Compare, Skip } comparisons = Comparisons::Compare;
    // What the listings are built as: their stored forms (docgen writes them), or the texts they
    // read as (the program shows them), refused the same either way.
    BuiltAs listingsAs = BuiltAs::StoredForm;
};

// How far reading has come, told after each pack and each loose folder: step done of steps
// (the packs, then the loose folders), and what was just read.
struct GameReadProgress {
    std::size_t done = 0;
    std::size_t steps = 0;
    std::string read;         // "pack003.vpk", "models", "materials"
    std::size_t files = 0;    // the files it holds
    bool looseFolder = false; // a folder of loose files, not a pack
};
using GameReadObserver = std::function<void(const GameReadProgress&)>;

// Reading was stopped from outside (the program is closing).
class GameReadStopped : public std::exception {
public:
    const char* what() const noexcept override { return "reading the game was stopped"; }
};

// What a game gives: the stored form (or text) of each document that could be built, and for the
// others what was wrong with their input.
struct GameDocuments {
    // By DocumentId; the help is never built, a document of a faulty input is not either. A
    // listing built as its text (GameInput::listingsAs) is in texts, not in storedForms.
    std::array<std::optional<std::string>, kDocumentCount> storedForms;
    std::array<SharedText, kDocumentCount> texts;

    // For each input that could not be used, or document that could not be built: which
    // documents are missing for it ("the model, character and pack listings") and what is wrong
    // ("PATH: ..."). Empty when everything was built. A problem of no document ("" documents)
    // names loose entries left out of listings that were built all the same: links that lead
    // nowhere or round in a loop, FIFOs and devices, what could not be read.
    struct Problem {
        std::string documents;
        std::string what;
    };
    std::vector<Problem> problems;

    std::size_t packs = 0;
    std::size_t packedFiles = 0;
    std::size_t looseFiles = 0;
    // The rows read from the console dump, and whether its count line confirmed them.
    std::size_t consoleRows = 0;
    bool consoleCounted = false;

    // Every copy of every file the game holds, the copies of a path held more than once
    // compared; null when the game's files could not be read.
    std::shared_ptr<const FileIndex> copies;

    const std::optional<std::string>& storedForm(DocumentId id) const
    {
        return storedForms[static_cast<std::size_t>(id)];
    }
};

// Whether the game, as given, gives the document: the three listings with a game folder, the
// two console lists with a console dump, the help never. readGameDocuments builds these and no
// other; a window of one of them waits for the game.
bool gameGives(const GameInput& input, DocumentId id);

// Reads the game and builds its documents in memory (those gameGives names), in the order the
// program and docgen both list them; nothing is written. observer (if any) is told of each step as
// it ends; stop (if any) is looked at between steps and ends reading with GameReadStopped once it
// is set. A fault of an input is not thrown but kept in problems, so that what could be built still
// is.
GameDocuments readGameDocuments(const GameInput& input, const GameReadObserver& observer = {},
                                const std::atomic<bool>* stop = nullptr);

// Every file of a game, as the listings take it (one tree, each path's winning copy), and every
// copy of each. Read as readGameDocuments reads them (the same messages), with the copies of a
// path held more than once compared byte for byte; nothing else is built.
struct GameFileTree {
    FolderTree files;
    std::shared_ptr<const FileIndex> copies;
    std::size_t packs = 0;
    std::size_t packedFiles = 0;
    std::size_t looseFiles = 0;
    std::vector<std::string> leftOut; // loose entries not read, "PATH: why"
};
// Throws GameReadError naming the input at fault.
GameFileTree readGameFiles(const std::filesystem::path& folder,
                           const GameReadObserver& observer = {},
                           const std::atomic<bool>* stop = nullptr);

// An input of a game that cannot be read; the message names it and what is wrong.
class GameReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The directory of one pack file, read straight from the file (each entry handed to visit, if
// given, in place of being kept). Throws InputFileError when the file cannot be read,
// PackFormatError when it is not a pack of the game's form (both naming it).
PackContents readPackFile(const std::filesystem::path& pack, const PackEntryVisitor& visit = {});

// The rows of a console dump file, and whether a count line confirmed them. Throws
// InputFileError naming the dump when it cannot be read, and its line when a line is not a row
// ("DUMP, line 3: ...").
ConsoleDumpReadResult readConsoleDumpFile(const std::filesystem::path& dump);

// The game folder as the listings' rows name it: its absolute path with "\" between names and
// at the end.
std::string gameRootPath(const std::filesystem::path& game);

} // namespace tvt
