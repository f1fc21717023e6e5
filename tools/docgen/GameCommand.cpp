#include "GameCommand.h"

#include "DocgenError.h"

#include "documents/DocumentCatalogue.h"
#include "platform/Utf8Path.h"

#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <utility>

namespace docgen {

namespace fs = std::filesystem;

namespace {

// "1 file", "2 files".
std::string files(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " file" : " files");
}

// Every input is read and checked before anything is created.
void runGame(const CommandArguments& args, std::ostream& out)
{
    tvt::GameInput input{tvt::pathFromUtf8(args["GAME_FOLDER"]), std::nullopt,
                         tvt::GameInput::Comparisons::Skip};
    if (const std::optional<std::string_view> dump = args.optional("--console"))
        input.consoleDump = tvt::pathFromUtf8(*dump);
    const fs::path outdir = tvt::pathFromUtf8(args["OUT_FOLDER"]);

    const GameFiles game = gameDocumentFiles(input, outdir, out);
    std::error_code error;
    fs::create_directories(outdir, error);
    if (error)
        throw DocgenError(tvt::utf8Path(outdir) + ": " + error.message());
    writeFilesAtomically(game.documents);
    out << "wrote " << game.documents.size() << " documents into " << tvt::utf8Path(outdir)
        << " from " << game.packs << (game.packs == 1 ? " pack (" : " packs (")
        << files(game.packedFiles) << ") and " << game.looseFiles << " loose "
        << (game.looseFiles == 1 ? "file" : "files") << "\n";
}

// "read pack003.vpk: 1,234 files", "read models\ (loose): 2 files", shown at once.
void sayRead(const tvt::GameReadProgress& step, std::ostream& out)
{
    out << "read " << step.read << (step.looseFolder ? "\\ (loose): " : ": ") << files(step.files)
        << "\n"
        << std::flush;
}

} // namespace

const DocgenCommand& gameCommand()
{
    static const DocgenCommand command{
        "game",
        "writes the five reference documents of a game straight from its pack*.vpk files (and the "
        "mods loose in its models/ and materials/ folders) into OUT_FOLDER, under the names of the "
        "built-in ones; TarnwickVelmoraTool --documents OUT_FOLDER shows them",
        {{"GAME_FOLDER"}, {"OUT_FOLDER"}},
        {{"--console", "DUMP"}},
        runGame};
    return command;
}

GameFiles gameDocumentFiles(const tvt::GameInput& input, const fs::path& outdir, std::ostream& out)
{
    tvt::GameDocuments game = tvt::readGameDocuments(
        input, [&](const tvt::GameReadProgress& step) { sayRead(step, out); });
    if (!game.problems.empty())
        throw DocgenError(game.problems.front().what);
    GameFiles built{{}, game.packs, game.packedFiles, game.looseFiles};
    // The documents handed on, not copied: a listing can be most of what the run holds.
    for (const tvt::CatalogueEntry& entry : tvt::documentCatalogue())
        if (std::optional<std::string>& form = game.storedForms[static_cast<std::size_t>(entry.id)])
            built.documents.push_back({outdir / entry.fileName, std::move(*form)});
    return built;
}

} // namespace docgen
