// docgen console / build: the cvar list and the command list, both from one console dump.
#include "AtomicFile.h"
#include "DocgenCommand.h"

#include "documents/ConsoleDocumentBuilder.h"
#include "documents/DocumentCatalogue.h"
#include "documents/GameDocuments.h"
#include "documents/InputFile.h"
#include "documents/StoredFormWriter.h"
#include "platform/Utf8Path.h"

#include <array>
#include <fstream>
#include <iterator>
#include <ostream>
#include <system_error>

namespace docgen {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kShippedDump = "console-dump.txt";

std::vector<tvt::ConsoleRow> readDump(const fs::path& dump)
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
};

ConsoleDocuments consoleDocuments(const fs::path& dump, const fs::path& outdir)
{
    const std::vector<tvt::ConsoleRow> rows = readDump(dump);
    std::error_code error;
    if (!fs::is_directory(outdir, error))
        throw DocgenError(tvt::utf8Path(outdir) + ": no such folder");

    struct Target {
        tvt::ConsoleDocument document;
        std::string_view file;
    };
    const std::array<Target, 2> kTargets = {
        {{tvt::ConsoleDocument::CvarList, tvt::catalogueEntry(tvt::DocumentId::CvarList).fileName},
         {tvt::ConsoleDocument::CommandList,
          tvt::catalogueEntry(tvt::DocumentId::CommandList).fileName}}};
    ConsoleDocuments built;
    built.rows = rows.size();
    for (const Target& target : kTargets) {
        const tvt::DocumentLines lines = tvt::buildConsoleDocument(target.document, rows);
        built.lineCounts.push_back(lines.size());
        try {
            built.files.push_back({outdir / target.file, tvt::writeStoredForm(lines)});
        } catch (const tvt::UnstorableText& unstorable) {
            // parseConsoleRow admits printable ASCII only, so this means a fault of docgen itself.
            throw DocgenError(std::string(target.file) + ": " + unstorable.what());
        }
    }
    return built;
}

// Builds both documents from the dump and writes them whole into outdir, or writes nothing.
void writeConsoleDocuments(const fs::path& dump, const fs::path& outdir, std::ostream& out)
{
    const ConsoleDocuments built = consoleDocuments(dump, outdir);
    writeFilesAtomically(built.files);
    out << "read " << built.rows << " rows from " << tvt::utf8Path(dump) << "\n";
    for (std::size_t i = 0; i < built.files.size(); ++i)
        out << "wrote " << tvt::utf8Path(built.files[i].path) << " (" << built.lineCounts[i]
            << " lines, " << built.files[i].bytes.size() << " bytes)\n";
}

const std::array<DocgenCommand, 1> kCommands = {{
    {"console", "console DUMP OUTDIR",
     "builds the cvar list (OUTDIR/cvar-list.rtf) and the command list (OUTDIR/command-list.rtf) "
     "from DUMP, the game console's cvarlist output saved to a file: one row per line, "
     "\"name : value : flags : description\" (value a whole number or \"cmd\", flags such as "
     "\", a, sv\"); rows in any order, sorted by name",
     [](const Arguments& args, std::ostream& out) {
         if (args.size() != 2)
             throw DocgenError("console takes two arguments: DUMP OUTDIR");
         writeConsoleDocuments(tvt::pathFromUtf8(args[0]), tvt::pathFromUtf8(args[1]), out);
     }},
}};

} // namespace

std::span<const DocgenCommand> consoleCommands() { return kCommands; }

std::vector<PendingFile> consoleDocumentFiles(const fs::path& dump, const fs::path& outdir)
{
    return consoleDocuments(dump, outdir).files;
}

std::vector<PendingFile> shippedConsoleDocuments(const ShippedTree& tree)
{
    return consoleDocuments(tree.sources / kShippedDump, tree.documents).files;
}

} // namespace docgen
