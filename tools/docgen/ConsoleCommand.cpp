#include "ConsoleCommand.h"

#include "DocgenError.h"
#include "HelpText.h"
#include "TerminalText.h"

#include "documents/ConsoleDocumentBuilder.h"
#include "documents/DocumentCatalogue.h"
#include "documents/GameDocuments.h"
#include "documents/InputFile.h"
#include "documents/ListingNumber.h"
#include "documents/QuotedField.h"
#include "documents/StoredFormWriter.h"
#include "platform/Utf8Path.h"

#include <array>
#include <ostream>
#include <string>
#include <system_error>

namespace docgen {

namespace fs = std::filesystem;

namespace {

tvt::ConsoleDumpReadResult readDump(const fs::path& dump)
{
    try {
        return tvt::readConsoleDumpFile(dump);
    } catch (const tvt::InputFileError& error) {
        throw DocgenError(error.what());
    }
}

// What the dump gives: both documents, to be written into outdir, and the figures to report.
struct ConsoleDocuments {
    std::vector<PendingFile> files;
    std::vector<std::size_t> lineCounts;
    std::size_t rows = 0;
    bool counted = false; // whether the dump's count line confirmed its rows
};

// The console documents and the catalogue's documents they are.
struct ConsoleTarget {
    tvt::ConsoleDocument document;
    tvt::DocumentId id;
};
constexpr auto kTargets = std::to_array<ConsoleTarget>({
    {tvt::ConsoleDocument::CvarList, tvt::DocumentId::CvarList},
    {tvt::ConsoleDocument::CommandList, tvt::DocumentId::CommandList},
});

std::string_view fileName(tvt::DocumentId id) { return tvt::catalogueEntry(id).fileName; }

ConsoleDocuments consoleDocuments(const fs::path& dump, const fs::path& outdir)
{
    const tvt::ConsoleDumpReadResult read = readDump(dump);
    const std::vector<tvt::ConsoleRow>& rows = read.rows;
    std::error_code error;
    if (!fs::is_directory(outdir, error))
        throw DocgenError(shownPath(outdir) + ": no such folder");

    ConsoleDocuments built;
    built.rows = rows.size();
    built.counted = read.counted;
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
    out << dumpReadReport(built.rows, built.counted, dump) << "\n";
    for (std::size_t i = 0; i < built.files.size(); ++i)
        out << "wrote " << shownPath(built.files[i].path) << " ("
            << tvt::formatListingNumber(built.lineCounts[i]) << " lines, "
            << tvt::formatListingNumber(built.files[i].bytes.size()) << " bytes)\n";
}

} // namespace

const DocgenCommand& consoleCommand()
{
    static const DocgenCommand command{
        "console",
        "builds the cvar list (" + platformPath("OUTDIR/") +
            std::string(fileName(tvt::DocumentId::CvarList)) + ") and the command list (" +
            platformPath("OUTDIR/") + std::string(fileName(tvt::DocumentId::CommandList)) +
            ") from DUMP, the game console's cvarlist output saved to a file: one row per line, "
            "\"name : value : flags : description\" (value a whole number or \"cmd\", flags such "
            "as \", a, sv\"); rows in any order, sorted by name",
        {{"DUMP"}, {"OUTDIR"}},
        {},
        runConsole};
    return command;
}

std::string dumpReadReport(std::size_t rows, bool counted, const fs::path& dump)
{
    const bool one = rows == 1;
    return "read " + tvt::formatListingNumber(rows) + (one ? " row from " : " rows from ") +
           shownPath(dump) +
           (counted ? (one ? "; its count line confirms it" : "; its count line confirms them")
                    : "; it has no count line, so a dump cut short would not show");
}

std::vector<PendingFile> shippedConsoleDocuments(const ShippedTree& tree)
{
    return consoleDocuments(tree.consoleDump(), tree.documents).files;
}

} // namespace docgen
