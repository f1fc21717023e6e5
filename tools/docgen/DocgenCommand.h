#pragma once

#include "AtomicFile.h"

#include "documents/GameDocuments.h"

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <span>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace docgen {

// A failure that docgen reports and exits on: the message names the file, the line and what
// is wrong. Nothing has been written when it is thrown.
class DocgenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using Arguments = std::vector<std::string_view>;

// One subcommand: `docgen NAME ARGS...`.
struct DocgenCommand {
    std::string_view name;
    std::string_view usage;   // "console DUMP OUTDIR"
    std::string_view summary; // what it does, for --help
    std::function<void(const Arguments& args, std::ostream& out)> run;
};

// The shipped sources and the documents built from them.
struct ShippedTree {
    std::filesystem::path sources;   // documents/source
    std::filesystem::path documents; // documents
};

// The commands of the console documents, the two built from a dump for outdir, and the shipped
// ones rebuilt, all to be written.
std::span<const DocgenCommand> consoleCommands();
std::vector<PendingFile> consoleDocumentFiles(const std::filesystem::path& dump,
                                              const std::filesystem::path& outdir);
std::vector<PendingFile> shippedConsoleDocuments(const ShippedTree& tree);

// The commands of the folder listings, and the shipped ones rebuilt, to be written.
std::span<const DocgenCommand> listingCommands();
std::vector<PendingFile> shippedListingDocuments(const ShippedTree& tree);

// What docgen game writes into outdir, read and built whole before anything is created, with the
// figures it reports; a line per pack and loose folder goes to out as each is read. DocgenError
// names the first input at fault.
struct GameFiles {
    std::vector<PendingFile> documents;
    std::size_t packs = 0;
    std::size_t packedFiles = 0;
    std::size_t looseFiles = 0;
};
GameFiles gameDocumentFiles(const tvt::GameInput& input, const std::filesystem::path& outdir,
                            std::ostream& out);

// The bytes of an input file; DocgenError naming it and the reason when it cannot be read.
std::string readWholeFile(const std::filesystem::path& path);

// The shipped tree of a project folder; DocgenError naming the folder when it has no
// documents/source/ folder.
ShippedTree shippedTreeOf(const std::filesystem::path& projectFolder);

// docgen build: every shipped document rebuilt from the shipped sources, all written or none.
void buildShippedDocuments(const ShippedTree& tree, std::ostream& out);

// A message or a name fit for a terminal: control characters other than the line break (an
// escape sequence in a file name, say) are shown as \xHH instead of being sent as they are.
std::string terminalSafe(std::string_view text);

// A stream buffer that hands on what is written to it made terminalSafe, as it comes (so a
// progress line shows at once).
class TerminalSafeBuffer : public std::streambuf {
public:
    explicit TerminalSafeBuffer(std::streambuf& to) : m_to(to) {}

protected:
    int overflow(int c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    std::streambuf& m_to;
};

} // namespace docgen
