#include "ConsoleCommand.h"

#include "DocgenError.h"

#include "documents/ConsoleDocumentBuilder.h"
#include "documents/DocumentCatalogue.h"
#include "documents/GameDocuments.h"
#include "documents/InputFile.h"
#include "documents/StoredFormWriter.h"
#include "platform/Utf8Path.h"

#include <array>
#include <ostream>
#include <string>
#include <system_error>

namespace docgen {

namespace fs = std::filesystem;

namespace {

std::vector<tvt::ConsoleRow> readDump(const fs::path& dump)
{
    try {
        return tvt::readConsoleDumpFile(dump).rows;
    } catch (const tvt::InputFileError& error) {
        throw DocgenError(error.what());
    }
}

// What the dump gives: both documents, to be written into outdir, and the figures to report.
struct ConsoleDocuments {
    std::vector<PendingFile> files;
    std::vector<std::size_t> lineCounts;
    std::size_t rows = 0;
};

// The console documents and the catalogue's documents they are.
struct ConsoleTarget {
    tvt::ConsoleDocument document;
    tvt::DocumentId id;
};
constexpr std::array<ConsoleTarget, 2> kTargets = {{
    {tvt::ConsoleDocument::CvarList, tvt::DocumentId::CvarList},
    {tvt::ConsoleDocument::CommandList, tvt::DocumentId::CommandList},
}};

std::string_view fileName(tvt::DocumentId id) { return tvt::catalogueEntry(id).fileName; }

ConsoleDocuments consoleDocuments(const fs::path& dump, const fs::path& outdir)
{
    const std::vector<tvt::ConsoleRow> rows = readDump(dump);
    std::error_code error;
    if (!fs::is_directory(outdir, error))
        throw DocgenError(tvt::utf8Path(outdir) + ": no such folder");

    ConsoleDocuments built;
    built.rows = rows.size();
    for (const ConsoleTarget& target : kTargets) {
        const tvt::DocumentLines lines = tvt::buildConsoleDocument(target.document, rows);
        built.lineCounts.push_back(lines.size());
        try {
            built.files.push_back({outdir / fileName(target.id), tvt::writeStoredForm(lines)});
        } catch (const tvt::UnstorableText& unstorable) {
            // parseConsoleRow admits printable ASCII only, so this means a fault of docgen itself.
            throw DocgenError(std::string(fileName(target.id)) + ": " + unstorable.what());
        }
    }
    return built;
}

// Builds both documents from the dump and writes them whole into outdir, or writes nothing.
void runConsole(const CommandArguments& args, std::ostream& out)
{
    const fs::path dump = tvt::pathFromUtf8(args["DUMP"]);
    const ConsoleDocuments built = consoleDocuments(dump, tvt::pathFromUtf8(args["OUTDIR"]));
    writeFilesAtomically(built.files);
    out << "read " << built.rows << " rows from " << tvt::utf8Path(dump) << "\n";
    for (std::size_t i = 0; i < built.files.size(); ++i)
        out << "wrote " << tvt::utf8Path(built.files[i].path) << " (" << built.lineCounts[i]
            << " lines, " << built.files[i].bytes.size() << " bytes)\n";
}

} // namespace

const DocgenCommand& consoleCommand()
{
    static const DocgenCommand command{
        "console",
        "builds the cvar list (OUTDIR/" + std::string(fileName(tvt::DocumentId::CvarList)) +
            ") and the command list (OUTDIR/" +
            std::string(fileName(tvt::DocumentId::CommandList)) +
            ") from DUMP, the game console's cvarlist output saved to a file: one row per line, "
            "\"name : value : flags : description\" (value a whole number or \"cmd\", flags such "
            "as \", a, sv\"); rows in any order, sorted by name",
        {{"DUMP"}, {"OUTDIR"}},
        {},
        runConsole};
    return command;
}

std::vector<PendingFile> shippedConsoleDocuments(const ShippedTree& tree)
{
    return consoleDocuments(tree.consoleDump(), tree.documents).files;
}

} // namespace docgen
