#include "documents/GameDocuments.h"

#include "documents/ConsoleDocumentBuilder.h"
#include "documents/ConsoleDump.h"
#include "documents/EntryTree.h"
#include "documents/FolderScan.h"
#include "documents/InputFile.h"
#include "documents/ListingDocuments.h"
#include "documents/Manifest.h"
#include "documents/NameOrder.h"
#include "documents/PackDirectory.h"
#include "documents/PackListing.h"
#include "documents/StoredFormWriter.h"
#include "documents/TreePath.h"
#include "platform/Utf8Path.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>

namespace tvt {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kListings = "the model, character and pack listings";
constexpr std::string_view kConsoleLists = "the cvar and command lists";

// An input that cannot be used: the message names it and what is wrong.
class InputFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

bool isPackFileName(const fs::path& path)
{
    std::string name = utf8Path(path.filename());
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name.starts_with("pack") && name.ends_with(".vpk");
}

// The game's pack*.vpk files in name order. Each must be a regular file (or a link to one): a
// folder, a FIFO or a device of that name is refused by name rather than left out in silence.
std::vector<fs::path> packFilesOf(const fs::path& game)
{
    const std::string shown = utf8Path(game);
    std::error_code error;
    const fs::file_status status = fs::status(game, error);
    if (status.type() == fs::file_type::not_found)
        throw InputFault(shown + ": no such folder");
    if (error) // a folder on the way that may not be entered, a link loop: not "not a folder"
        throw InputFault(shown + ": cannot be read (" + error.message() + ")");
    if (!fs::is_directory(status))
        throw InputFault(shown + ": not a folder");
    std::vector<fs::path> packs;
    for (fs::directory_iterator it(game, error), end; !error && it != end; it.increment(error)) {
        if (!isPackFileName(it->path()))
            continue;
        std::error_code typeError;
        if (!it->is_regular_file(typeError))
            throw InputFault(utf8Path(it->path()) + ": not a regular file, so not a pack");
        packs.push_back(it->path());
    }
    if (error)
        throw InputFault(shown + ": cannot be read (" + error.message() + ")");
    if (packs.empty()) {
        const bool loose =
            fs::is_directory(game / "models", error) || fs::is_directory(game / "materials", error);
        throw InputFault(
            shown +
            (loose
                 ? ": holds no pack*.vpk file"
                 : ": holds none of the game's files (no pack*.vpk file, no models or materials folder)"));
    }
    std::sort(packs.begin(), packs.end(), [](const fs::path& a, const fs::path& b) {
        return compareNames(utf8Path(a.filename()), utf8Path(b.filename())) < 0;
    });
    return packs;
}

// Where each entry of the combined tree came from, by its number: entries are numbered on, one
// source after another.
class EntrySources {
public:
    void begin(std::string path, std::string name) { m_sources.push_back({m_next, path, name}); }
    std::size_t next() { return m_next++; }

    // The full path of the pack or loose folder, for the start of a message.
    std::string path(std::size_t number) const { return of(number).path; }
    // "in pack001.vpk", for the other entry of a pair.
    std::string place(std::size_t number) const { return "in " + of(number).name; }

private:
    struct Source {
        std::size_t first;
        std::string path;
        std::string name;
    };
    const Source& of(std::size_t number) const
    {
        const auto after =
            std::upper_bound(m_sources.begin(), m_sources.end(), number,
                             [](std::size_t n, const Source& source) { return n < source.first; });
        return *(after - 1);
    }

    std::vector<Source> m_sources;
    std::size_t m_next = 1;
};

// The listings' input: every file of the game in one tree, a later pack's copy in name order
// over an earlier one's and a loose file over any pack's, and each pack's own tree; and every
// copy of each file.
struct GameTree {
    FolderTree files;
    std::vector<NamedPack> packs;
    std::shared_ptr<FileIndex> copies;
    std::vector<fs::path> packPaths;
};

// How the game's readers count what they read.
struct GameCounts {
    std::size_t packs = 0;
    std::size_t packedFiles = 0;
    std::size_t looseFiles = 0;
};

enum class PackTrees { Keep, Drop };

GameTree readGameTree(const fs::path& game, GameCounts& counts, const GameReadObserver& observer,
                      const std::atomic<bool>* stop, PackTrees packTrees)
{
    const std::vector<fs::path> packPaths = packFilesOf(game);
    std::vector<std::string> looseFolders;
    std::error_code error;
    for (const char* folder : {"models", "materials"})
        if (fs::is_directory(game / folder, error))
            looseFolders.emplace_back(folder);

    EntrySources sources;
    EntryTree combined([&](std::size_t n) { return sources.path(n); }, "in entry",
                       [&](std::size_t n) { return sources.place(n); });
    GameTree tree;
    tree.copies = std::make_shared<FileIndex>();
    FileIndex& copies = *tree.copies;
    std::string forward; // a path with "/" between its names, as the index keys it
    const auto addFile = [&](std::string_view path, std::uint64_t size, FileIndex::Source source,
                             std::uint32_t offset) {
        try {
            const EntryTree::Added added = combined.addOrReplace(path, size, sources.next());
            const std::string_view key = path.find('\\') == std::string_view::npos
                                             ? path
                                             : std::string_view(forward = withForwardSlashes(path));
            copies.addCopy(key, source, size, offset);
            if (added == EntryTree::Added::Replaced)
                copies.noteHeldAgain(key);
        } catch (const TreeError& bad) {
            throw InputFault(bad.what());
        }
    };
    GameReadProgress progress{0, packPaths.size() + looseFolders.size(), {}, 0, false};
    const auto stepDone = [&](std::string read, std::size_t files, bool looseFolder) {
        ++progress.done;
        progress.read = std::move(read);
        progress.files = files;
        progress.looseFolder = looseFolder;
        if (observer)
            observer(progress);
        if (stop != nullptr && stop->load())
            throw GameReadStopped();
    };

    if (packPaths.size() > FileIndex::kMostPacks)
        throw InputFault(utf8Path(game) + ": holds " + std::to_string(packPaths.size()) +
                         " pack*.vpk files; the most the game reads is " +
                         std::to_string(FileIndex::kMostPacks));
    for (const fs::path& pack : packPaths) {
        if (stop != nullptr && stop->load())
            throw GameReadStopped();
        PackContents contents;
        try {
            contents = readPackFile(pack);
        } catch (const std::runtime_error& bad) { // InputFileError or PackFormatError
            throw InputFault(bad.what());
        }
        const std::string name = utf8Path(pack.filename());
        sources.begin(utf8Path(pack), name);
        const FileIndex::Source source = copies.addPack(name);
        for (const PackEntry& entry : contents.entries)
            addFile(entry.path, entry.size, source, entry.offset);
        counts.packedFiles += contents.entries.size();
        stepDone(name, contents.entries.size(), false);
        if (packTrees == PackTrees::Keep)
            tree.packs.push_back({name, std::move(contents.tree)});
    }
    for (const std::string& folder : looseFolders) {
        const FolderScanResult scan = scanFolder(game / folder);
        if (!scan.unreadable.empty())
            throw InputFault(scan.unreadable.front() +
                             (scan.unreadable.size() > 1 ? " (and more)" : ""));
        sources.begin(utf8Path(game / folder), folder + "\\ (a loose file)");
        std::size_t files = 0;
        for (const ManifestEntry& entry : scan.entries) {
            if (entry.kind != ManifestEntryKind::File)
                continue;
            addFile(folder + "/" + entry.path, entry.size, FileIndex::kLoose, 0);
            ++files;
        }
        counts.looseFiles += files;
        stepDone(folder, files, true);
    }
    counts.packs = packPaths.size();
    tree.files = combined.finish();
    copies.finish();
    tree.packPaths = packPaths;
    return tree;
}

// Whether two stretches of files hold the same bytes; nullopt when either cannot be read.
struct Stretch {
    fs::path file;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};
std::optional<bool> sameBytes(const Stretch& a, const Stretch& b)
{
    try {
        InputFile fileA(a.file);
        InputFile fileB(b.file);
        std::istream& inA = fileA.stream();
        std::istream& inB = fileB.stream();
        inA.seekg(static_cast<std::streamoff>(a.offset));
        inB.seekg(static_cast<std::streamoff>(b.offset));
        constexpr std::size_t kChunk = 1 << 16;
        std::array<char, kChunk> bufferA{};
        std::array<char, kChunk> bufferB{};
        for (std::uint64_t left = a.size; left > 0;) {
            const auto take = static_cast<std::streamsize>(std::min<std::uint64_t>(left, kChunk));
            inA.read(bufferA.data(), take);
            inB.read(bufferB.data(), take);
            if (inA.gcount() != take || inB.gcount() != take)
                return std::nullopt;
            if (!std::equal(bufferA.begin(), bufferA.begin() + take, bufferB.begin()))
                return false;
            left -= static_cast<std::uint64_t>(take);
        }
        return true;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Compares the bytes of every copy of a path held more than once with the copy the game gets:
// only those paths, and only copies of the winner's size, are read.
void compareCopies(FileIndex& copies, const fs::path& game, const std::vector<fs::path>& packs,
                   const std::atomic<bool>* stop)
{
    for (const FileIndex::Override& held : copies.overrides()) {
        if (stop != nullptr && stop->load())
            throw GameReadStopped();
        const std::vector<FileIndex::Location> at = copies.locationsOf(held.path);
        if (at.size() < 2)
            continue;
        const auto stretchOf = [&](const FileIndex::Location& location) {
            return location.source == FileIndex::kLoose
                       ? Stretch{game / pathFromUtf8(held.path), 0, location.size}
                       : Stretch{packs[location.source], location.offset, location.size};
        };
        const Stretch winner = stretchOf(at.back());
        CopyComparison comparison = CopyComparison::Identical;
        for (std::size_t i = 0; i + 1 < at.size() && comparison != CopyComparison::Differs; ++i) {
            if (at[i].size != at.back().size) {
                comparison = CopyComparison::Differs;
                break;
            }
            const std::optional<bool> same = sameBytes(stretchOf(at[i]), winner);
            if (!same)
                comparison = CopyComparison::NotCompared;
            else if (!*same)
                comparison = CopyComparison::Differs;
        }
        copies.setComparison(held.path, comparison);
    }
}

// A document's stored form, from its lines, or as a listing is built straight in it.
std::string storedBytes(const DocumentLines& lines) { return writeStoredForm(lines); }
std::string storedBytes(StoredDocument document) { return std::move(document.bytes); }

// Builds one document's stored form, or notes why it could not be built.
template <typename Build>
void build(GameDocuments& documents, DocumentId id, std::string_view what, Build document)
{
    try {
        documents.storedForms[static_cast<std::size_t>(id)] = storedBytes(document());
    } catch (const ListingError& error) {
        documents.problems.push_back({std::string(what), error.what()});
    } catch (const UnstorableText& error) {
        documents.problems.push_back({std::string(what), error.what()});
    }
}

void buildListings(const GameInput& input, GameDocuments& documents,
                   const GameReadObserver& observer, const std::atomic<bool>* stop)
{
    GameTree tree;
    GameCounts counts;
    try {
        tree = readGameTree(input.folder, counts, observer, stop, PackTrees::Keep);
    } catch (const InputFault& fault) {
        documents.problems.push_back({std::string(kListings), fault.what()});
        return;
    }
    documents.packs = counts.packs;
    documents.packedFiles = counts.packedFiles;
    documents.looseFiles = counts.looseFiles;
    if (input.comparisons == GameInput::Comparisons::Compare)
        compareCopies(*tree.copies, input.folder, tree.packPaths, stop);
    documents.copies = tree.copies;
    const std::string root = gameRootPath(input.folder);
    const FolderTree none;
    const std::optional<FolderTree::Folder> models = tree.files.find("models/character");
    const std::optional<FolderTree::Folder> materials =
        tree.files.find("materials/models/character");
    build(documents, DocumentId::ModelListing, "the model listing", [&] {
        return modelListingDocument(models.value_or(none.root()), StoredBlankLines::Drop,
                                    root + "models\\character\\");
    });
    build(documents, DocumentId::CharacterListing, "the character listing", [&] {
        return characterListingDocument(materials.value_or(none.root()),
                                        root + "materials\\models\\character\\");
    });
    build(documents, DocumentId::PackListing, "the pack listing",
          [&] { return userPackListing(tree.packs, root); });
}

void buildConsoleLists(const std::filesystem::path& dump, GameDocuments& documents)
{
    std::vector<ConsoleRow> rows;
    try {
        ConsoleDumpReadResult read = readConsoleDumpFile(dump);
        rows = std::move(read.rows);
        documents.consoleCounted = read.counted;
    } catch (const InputFileError& fault) {
        documents.problems.push_back({std::string(kConsoleLists), fault.what()});
        return;
    }
    documents.consoleRows = rows.size();
    build(documents, DocumentId::CvarList, "the cvar list",
          [&] { return buildConsoleDocument(ConsoleDocument::CvarList, rows); });
    build(documents, DocumentId::CommandList, "the command list",
          [&] { return buildConsoleDocument(ConsoleDocument::CommandList, rows); });
}

} // namespace

GameDocuments readGameDocuments(const GameInput& input, const GameReadObserver& observer,
                                const std::atomic<bool>* stop)
{
    GameDocuments documents;
    // The dump first: it is read in a moment, and a fault of it is told before the packs are.
    if (input.consoleDump)
        buildConsoleLists(*input.consoleDump, documents);
    if (!input.folder.empty())
        buildListings(input, documents, observer, stop);
    return documents;
}

GameFileTree readGameFiles(const fs::path& folder, const GameReadObserver& observer,
                           const std::atomic<bool>* stop)
{
    GameCounts counts;
    GameTree tree;
    try {
        tree = readGameTree(folder, counts, observer, stop, PackTrees::Drop);
    } catch (const InputFault& fault) {
        throw GameReadError(fault.what());
    }
    compareCopies(*tree.copies, folder, tree.packPaths, stop);
    return {std::move(tree.files), tree.copies, counts.packs, counts.packedFiles,
            counts.looseFiles};
}

PackContents readPackFile(const fs::path& pack)
{
    std::error_code error;
    const fs::file_status status = fs::status(pack, error);
    if (!error && status.type() != fs::file_type::regular)
        throw InputFileError(utf8Path(pack) + ": not a regular file, so not a pack");
    InputFile file(pack);
    return readPack(file.stream(), file.size(), utf8Path(pack));
}

ConsoleDumpReadResult readConsoleDumpFile(const fs::path& dump)
{
    ConsoleDumpReadResult read = readConsoleDump(readInputFile(dump));
    if (!read.ok())
        throw InputFileError(utf8Path(dump) + ", line " + std::to_string(read.errorLine) + ": " +
                             read.error);
    return read;
}

std::string gameRootPath(const fs::path& game)
{
    std::error_code error;
    const fs::path absolute = fs::absolute(game, error);
    std::string root = utf8Path((error ? game : absolute).lexically_normal());
    std::replace(root.begin(), root.end(), '/', '\\');
    if (root.empty() || root.back() != '\\')
        root += '\\';
    return root;
}

} // namespace tvt
