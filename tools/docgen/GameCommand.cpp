#include "GameCommand.h"

#include "ConsoleCommand.h"
#include "DocgenError.h"
#include "HelpText.h"
#include "TerminalText.h"

#include "documents/DocumentCatalogue.h"
#include "documents/ListingNumber.h"
#include "documents/QuotedField.h"
#include "platform/Utf8Path.h"
#include "platform/WriteRefusal.h"

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <utility>

namespace docgen {

namespace fs = std::filesystem;

namespace {

// "1 file", "2 files", "1,234 files".
std::string files(std::size_t count)
{
    return tvt::formatListingNumber(count) + (count == 1 ? " file" : " files");
}

// OUT_FOLDER, checked before anything is read: a folder that is there or can be made (each of
// its folders on the way that is there is a folder), and that docgen may write into.
void checkOutputFolder(const fs::path& outdir)
{
    if (outdir.empty())
        throw DocgenError("OUT_FOLDER is empty; name the folder to write the documents into");
    // The nearest of outdir and the folders it is in that is there.
    fs::path existing = outdir;
    std::error_code error;
    fs::file_status status = fs::status(existing, error);
    while (status.type() == fs::file_type::not_found) {
        const fs::path parent = existing.parent_path();
        if (parent == existing)
            break;
        existing = parent.empty() ? fs::path(".") : parent;
        status = fs::status(existing, error);
    }
    const bool there = existing == outdir;
    if (!fs::status_known(status) || status.type() == fs::file_type::not_found)
        throw DocgenError(shownPath(outdir) + ": cannot be reached (" + error.message() + ")");
    if (!fs::is_directory(status)) {
        const std::string what =
            fs::is_regular_file(status) ? "a file, not a folder" : "not a folder";
        if (there)
            throw DocgenError(shownPath(outdir) + ": " + what);
        throw DocgenError(shownPath(outdir) + ": cannot be made, as " + shownPath(existing) +
                          " is " + what);
    }
    if (const std::optional<std::string> refusal = tvt::refusalToWrite(existing)) {
        if (there)
            throw DocgenError(shownPath(outdir) + ": cannot be written into (" + *refusal + ")");
        throw DocgenError(shownPath(outdir) + ": cannot be made in " + shownPath(existing) + " (" +
                          *refusal + ")");
    }
}

// Every input is read and checked before anything is created.
void runGame(const CommandArguments& args, std::ostream& out)
{
    tvt::GameInput input{tvt::pathFromUtf8(args["GAME_FOLDER"]), std::nullopt,
                         tvt::GameInput::Comparisons::Skip};
    if (const std::optional<std::string_view> dump = args.optional("--console"))
        input.consoleDump = tvt::pathFromUtf8(*dump);
    const fs::path outdir = tvt::pathFromUtf8(args["OUT_FOLDER"]);

    checkOutputFolder(outdir);
    const GameFiles game = gameDocumentFiles(input, outdir, out);
    std::error_code error;
    fs::create_directories(outdir, error);
    if (error)
        throw DocgenError(shownPath(outdir) + ": cannot be made (" + error.message() + ")");
    writeFilesAtomically(game.documents);
    out << "wrote " << game.documents.size() << " documents into " << shownPath(outdir) << " from "
        << tvt::formatListingNumber(game.packs) << (game.packs == 1 ? " pack (" : " packs (")
        << files(game.packedFiles) << ") and " << tvt::formatListingNumber(game.looseFiles)
        << " loose " << (game.looseFiles == 1 ? "file" : "files") << "\n";
}

// "read pack003.vpk: 1,234 files", "read models\ (loose): 2 files", shown at once.
void sayRead(const tvt::GameReadProgress& step, std::ostream& out)
{
    if (step.looseFolder)
        out << "read " << step.read << "\\ (loose): ";
    else
        out << "read " << tvt::shownPath(step.read) << ": ";
    out << files(step.files) << "\n" << std::flush;
}

// The documents read, or DocgenError naming the first input at fault. The loose entries left
// out of listings built all the same (links that lead nowhere, FIFOs, ...) are named, and the
// documents written.
tvt::GameDocuments readDocuments(const tvt::GameInput& input, std::ostream& out)
{
    tvt::GameDocuments read = tvt::readGameDocuments(
        input, [&](const tvt::GameReadProgress& step) { sayRead(step, out); });
    for (const tvt::GameDocuments::Problem& problem : read.problems)
        if (!problem.documents.empty())
            throw DocgenError(problem.what);
    for (const tvt::GameDocuments::Problem& problem : read.problems)
        out << "left out of the listings, the rest listed:\n" << problem.what << "\n";
    return read;
}

} // namespace

const DocgenCommand& gameCommand()
{
    static const DocgenCommand command{
        "game",
        "writes the five reference documents of a game straight from its pack*.vpk files (and the "
        "mods loose in its " +
            platformPath("models/") + " and " + platformPath("materials/") +
            " folders) into OUT_FOLDER, under the names of the built-in ones; "
            "TarnwickVelmoraTool --documents OUT_FOLDER shows them",
        {{"GAME_FOLDER"}, {"OUT_FOLDER"}},
        {{"--console", "DUMP"}},
        runGame};
    return command;
}

GameFiles gameDocumentFiles(const tvt::GameInput& input, const fs::path& outdir, std::ostream& out)
{
    GameFiles built;
    std::array<std::optional<std::string>, tvt::kDocumentCount> forms;
    // The dump alone first: read in a moment, its fault is told before a pack is read.
    if (input.consoleDump) {
        tvt::GameDocuments console = readDocuments({{}, input.consoleDump, input.comparisons}, out);
        out << dumpReadReport(console.consoleRows, console.consoleCounted, *input.consoleDump)
            << "\n"
            << std::flush;
        forms = std::move(console.storedForms);
    }
    tvt::GameDocuments game = readDocuments({input.folder, std::nullopt, input.comparisons}, out);
    built.packs = game.packs;
    built.packedFiles = game.packedFiles;
    built.looseFiles = game.looseFiles;
    // The documents handed on, not copied: a listing can be most of what the run holds.
    for (const tvt::CatalogueEntry& entry : tvt::documentCatalogue()) {
        const auto id = static_cast<std::size_t>(entry.id);
        std::optional<std::string>& form = forms[id] ? forms[id] : game.storedForms[id];
        if (form)
            built.documents.push_back({outdir / entry.fileName, std::move(*form)});
    }
    return built;
}

} // namespace docgen
