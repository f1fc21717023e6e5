#include "documents/GameDocuments.h"

#include "documents/ConsoleDocumentBuilder.h"
#include "documents/ConsoleDump.h"
#include "documents/EntryTree.h"
#include "documents/FolderScan.h"
#include "documents/InputFile.h"
#include "documents/LetterCase.h"
#include "documents/ListingBuilder.h"
#include "documents/ListingDocuments.h"
#include "documents/ListingNumber.h"
#include "documents/Manifest.h"
#include "documents/NameOrder.h"
#include "documents/OrderedWork.h"
#include "documents/PackDirectory.h"
#include "documents/PackListing.h"
#include "documents/QuotedField.h"
#include "documents/StoredFormWriter.h"
#include "documents/TreePath.h"
#include "platform/Utf8Path.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <future>
#include <system_error>
#include <unordered_map>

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
    // The name is lowered only for the comparison, so "PACK001.VPK" counts too. The unsigned char
    // matters: tolower is undefined for the negative values a plain char may give for UTF-8 bytes.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name.starts_with("pack") && name.ends_with(".vpk");
}

// The game's loose folders, models and materials, however the disk spells them ("Materials"),
// in that order; where the disk tells case apart and holds both "models" and "Models", both.
std::vector<std::string> looseFoldersOf(const fs::path& game)
{
    std::vector<std::string> found;
    for (const std::string_view wanted : {"models", "materials"}) {
        std::error_code error;
        for (fs::directory_iterator it(game, error), end; !error && it != end;
             it.increment(error)) {
            const std::string name = utf8Path(it->path().filename());
            std::error_code typeError;
            if (sameIgnoringCase(name, wanted) && it->is_directory(typeError))
                found.push_back(name);
        }
    }
    return found;
}

// The pack*.vpk files directly in folder, as regular files or links to them (a folder, a FIFO or
// a device of that name is refused by name rather than left out in silence); throws InputFault
// when the folder cannot be read. shown names the folder in a message.
std::vector<fs::path> packsIn(const fs::path& folder, const std::string& shown)
{
    std::vector<fs::path> packs;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!isPackFileName(it->path()))
            continue;
        std::error_code typeError;
        if (!it->is_regular_file(typeError))
            throw InputFault(shownPath(utf8Path(it->path())) +
                             ": not a regular file, so not a pack");
        packs.push_back(it->path());
    }
    if (error)
        throw InputFault(shown + ": cannot be read (" + error.message() + ")");
    return packs;
}

// How many pack*.vpk files a folder holds, for a hint; 0 when it cannot be read.
std::size_t packCountIn(const fs::path& folder)
{
    try {
        return packsIn(folder, {}).size();
    } catch (const InputFault&) {
        return 0;
    }
}

// Where the packs are when the folder given holds none: the folder above it (the user gave the
// game's materials folder) or a folder inside it (the user gave the folder the game lies in).
std::string wherePacksAre(const fs::path& game)
{
    const auto found = [](const fs::path& folder, std::size_t count, std::string_view which) {
        return "; " + std::string(which) + " " + shownPath(utf8Path(folder)) + ", holds " +
               formatListingNumber(count) + (count == 1 ? " pack" : " packs") +
               ": give that folder";
    };
    std::error_code error;
    const fs::path absolute = fs::absolute(game, error).lexically_normal();
    const fs::path parent =
        (absolute.has_filename() ? absolute : absolute.parent_path()).parent_path();
    if (!error && parent != absolute && !parent.empty())
        if (const std::size_t count = packCountIn(parent); count > 0)
            return found(parent, count, "the folder above it,");
    std::size_t looked = 0;
    for (fs::directory_iterator it(game, error), end; !error && it != end && looked < 256;
         it.increment(error), ++looked) {
        std::error_code typeError;
        if (!it->is_directory(typeError))
            continue;
        if (const std::size_t count = packCountIn(it->path()); count > 0)
            return found(it->path(), count, "the folder inside it,");
    }
    return {};
}

// The game's pack*.vpk files in name order.
std::vector<fs::path> packFilesOf(const fs::path& game)
{
    const std::string shown = shownPath(utf8Path(game));
    std::error_code error;
    const fs::file_status status = fs::status(game, error);
    if (status.type() == fs::file_type::not_found)
        throw InputFault(shown + ": no such folder");
    if (error) // a folder on the way that may not be entered, a link loop: not "not a folder"
        throw InputFault(shown + ": cannot be read (" + error.message() + ")");
    if (!fs::is_directory(status))
        throw InputFault(shown + ": not a folder");
    std::vector<fs::path> packs = packsIn(game, shown);
    if (packs.empty()) {
        const bool loose = !looseFoldersOf(game).empty();
        throw InputFault(
            shown +
            (loose
                 ? ": holds no pack*.vpk file"
                 : ": holds none of the game's files (no pack*.vpk file, no models or materials folder)") +
            wherePacksAre(game));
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
    // Opens a new source: the numbers next() gives from here on belong to it, until the following
    // begin. It must come before the source's first entry.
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
    // The source that holds a number is the last one whose first is not above it. With sources
    // starting at 1 and 4, number 3 stops at the second and steps back to the first, while 4 runs
    // to the end and steps back to the second. At least one source must have begun, or there is
    // nothing to step back to.
    const Source& of(std::size_t number) const
    {
        const auto after =
            std::upper_bound(m_sources.begin(), m_sources.end(), number,
                             [](std::size_t n, const Source& source) { return n < source.first; });
        return *(after - 1);
    }

    // In rising order of first, since m_next only grows; the binary search in of() needs that.
    std::vector<Source> m_sources;
    std::size_t m_next = 1;
};

// One pack's section, and what its rows take at least: sections are not written past the
// largest document, counted over every pack.
struct PackSection {
    std::optional<StoredLines> lines; // none when refused or when it could not be written
    std::optional<std::string> problem;
    std::uint64_t least = 0;
    std::size_t depth = 0; // how many folders deep the pack's tree goes
};

// The pack listing's refusal when the sections' rows would pass the largest document, before a
// row is written: every row of a folder names its whole path, so a pack of a few MiB with
// folders hundreds deep would list in gigabytes.
std::optional<std::string> pastLargest(std::uint64_t least, std::size_t deepest,
                                       const std::string& game);

// The listings' input: every file of the game in one tree, a later pack's copy in name order
// over an earlier one's and a loose file over any pack's, and each pack's section of the pack
// listing; and every copy of each file.
struct GameTree {
    FolderTree files;
    std::vector<PackSection> sections; // when written, one a pack, in their order
    std::shared_ptr<FileIndex> copies;
    std::vector<fs::path> packPaths;
    // The loose copies of paths held more than once, spelt as on disk, by the path with small
    // letters: a pack may spell a path otherwise, and the disk may tell case apart.
    std::unordered_map<std::string, std::string> loosePaths;
    // The loose entries that could not be read, or are not files ("PATH: why").
    std::vector<std::string> leftOut;
};

// How the game's readers count what they read.
struct GameCounts {
    std::size_t packs = 0;
    std::size_t packedFiles = 0;
    std::size_t looseFiles = 0;
};

// What one pack or loose folder gives, read on a core of its own: its tree, and what the index of
// copies keeps of each of its files.
struct SourceRead {
    PackContents pack; // a pack's tree alone (its entries are kept as copies), or a loose folder's
    std::vector<FileIndex::PackCopy> copies;
    std::vector<FileIndex::LooseCopy> looseCopies;
    std::vector<std::string> leftOut; // loose entries not read, "PATH: why"
    std::string fault;
};

// A loose folder of the game, read as the game opens its files (through links), into a tree of
// its own; what cannot be read is kept to be named.
void readLoose(const fs::path& game, const std::string& folder, SourceRead& read)
{
    FolderScanResult scan = scanFolder(game / folder, Links::Follow);
    for (std::vector<std::string>* left : {&scan.unreadable, &scan.skipped})
        for (std::string& what : *left)
            read.leftOut.push_back(std::move(what));
    EntryTree files([&](std::size_t) { return shownPath(utf8Path(game / folder)); }, "in entry");
    std::size_t number = 0;
    for (const ManifestEntry& entry : scan.entries) {
        if (entry.kind != ManifestEntryKind::File)
            continue;
        files.add(entry.path, entry.size, false, ++number);
        read.looseCopies.push_back({FileIndex::keyOf(folder + "/" + entry.path), entry.size});
    }
    read.pack.tree = files.finish();
}

// A pack's section of the pack listing, its rows named from root; not written when what the
// rows of every pack written so far take at least (counted in leastWritten) passes the largest
// document, since the listing will then be refused as a whole.
PackSection writePackSection(const std::string& name, FolderTree::Folder pack,
                             const std::string& root, BuiltAs as,
                             std::atomic<std::uint64_t>& leastWritten)
{
    PackSection section;
    section.least = leastListingBytes(pack, {root, RowLabels::Labelled, {}}, &section.depth);
    if (leastWritten.fetch_add(section.least) + section.least > kLargestDocument)
        return section;
    try {
        section.lines = userPackSection(name, pack, root, as);
    } catch (const ListingError& error) {
        section.problem = error.what();
    } catch (const UnstorableText& error) {
        section.problem = name + ": " + error.what();
    }
    return section;
}

GameTree readGameTree(const fs::path& game, GameCounts& counts, const GameReadObserver& observer,
                      const std::atomic<bool>* stop, std::optional<BuiltAs> sectionsAs)
{
    const std::vector<fs::path> packPaths = packFilesOf(game);
    const std::vector<std::string> looseFolders = looseFoldersOf(game);

    EntrySources sources;
    // As the game finds its files: "Materials/Models/x.vmt" is the copy of
    // "materials/models/x.vmt".
    EntryTree combined([&](std::size_t n) { return sources.path(n); }, "in entry",
                       [&](std::size_t n) { return sources.place(n); }, LetterCase::Ignored);
    GameTree tree;
    tree.copies = std::make_shared<FileIndex>();
    FileIndex& copies = *tree.copies;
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
        throw InputFault(shownPath(utf8Path(game)) + ": holds " +
                         formatListingNumber(packPaths.size()) +
                         " pack*.vpk files; the most the game reads is " +
                         std::to_string(FileIndex::kMostPacks));
    // Each pack, and each loose folder, read on a core of its own; taken in the order the game
    // reads them, so that every path's winner is the same as one read after the other.

    OrderedWork<SourceRead> reads(packPaths.size() + looseFolders.size(), [&](std::size_t i) {
        SourceRead read;
        if (stop != nullptr && stop->load())
            return read; // not looked at: the read ends at the step before
        try {
            if (i < packPaths.size())
                read.pack =
                    readPackFile(packPaths[i], [&read](std::string_view path, std::uint32_t offset,
                                                       std::uint32_t size) {
                        read.copies.push_back({FileIndex::keyOf(path), size, offset});
                    });
            else
                readLoose(game, looseFolders[i - packPaths.size()], read);
        } catch (const std::exception& bad) { // InputFileError, PackFormatError, memory
            read.fault = bad.what();
        }
        return read;
    });
    // Every read is taken before any is merged, so that the tree and the index are given room
    // for all their entries at once and neither grows by doubling (the packs read side by side
    // end at much the same time, and the loose folders' scans beside them). Each pack's section
    // is begun as soon as its tree is taken, and written beside the merges.
    const std::string root = gameRootPath(game);
    std::atomic<std::uint64_t> leastWritten{0}; // outlives the sections, begun below it
    std::vector<std::future<PackSection>> sections;
    std::vector<SourceRead> taken;
    std::vector<std::shared_ptr<const FolderTree>> packTrees;
    std::size_t entries = 0;
    std::size_t nameBytes = 0;
    std::size_t copyCount = 0;
    for (std::size_t i = 0; i < packPaths.size() + looseFolders.size(); ++i) {
        if (stop != nullptr && stop->load())
            throw GameReadStopped();
        SourceRead read = reads.take(i);
        if (!read.fault.empty())
            throw InputFault(read.fault);
        entries += read.pack.tree.entryCount();
        nameBytes += read.pack.tree.nameBytes();
        copyCount += read.copies.size() + read.looseCopies.size();
        if (i < packPaths.size()) {
            auto packTree = std::make_shared<const FolderTree>(std::move(read.pack.tree));
            if (sectionsAs)
                sections.push_back(std::async(
                    std::launch::async, [packTree, name = utf8Path(packPaths[i].filename()), &root,
                                         as = *sectionsAs, &leastWritten]() mutable {
                        // Let go here, not with the task's state, which lives as long as its
                        // future.
                        const std::shared_ptr<const FolderTree> held = std::move(packTree);
                        return writePackSection(name, held->root(), root, as, leastWritten);
                    }));
            packTrees.push_back(std::move(packTree));
        }
        taken.push_back(std::move(read));
    }
    combined.reserve(entries, nameBytes);
    // Every copy into the index at once, each source's own list let go as it is in.
    copies.reserve(copyCount);
    std::vector<std::size_t> filesOf; // each source's, for the progress
    for (std::size_t i = 0; i < taken.size(); ++i) {
        SourceRead& read = taken[i];
        filesOf.push_back(read.copies.size() + read.looseCopies.size());
        if (i < packPaths.size())
            copies.addPackCopies(copies.addPack(utf8Path(packPaths[i].filename())), read.copies);
        else
            copies.addLooseCopies(read.looseCopies);
        counts.packedFiles += read.copies.size();
        counts.looseFiles += read.looseCopies.size();
        read.copies = {};
        read.looseCopies = {};
    }
    for (std::size_t i = 0; i < packPaths.size(); ++i) {
        if (stop != nullptr && stop->load())
            throw GameReadStopped();
        const fs::path& pack = packPaths[i];
        const std::string name = utf8Path(pack.filename());
        sources.begin(shownPath(utf8Path(pack)), shownPath(name));
        try {
            // Named as the tree spells them: as their first copies were.
            for (const EntryTree::Replaced& again :
                 combined.mergeFiles(*packTrees[i], sources.next()))
                copies.noteHeldAgain(again.path);
        } catch (const TreeError& bad) {
            throw InputFault(bad.what());
        }
        packTrees[i].reset(); // freed once its section is written too
        stepDone(name, filesOf[i], false);
    }
    for (std::size_t i = 0; i < looseFolders.size(); ++i) {
        if (stop != nullptr && stop->load())
            throw GameReadStopped();
        SourceRead& read = taken[packPaths.size() + i];
        const std::string& folder = looseFolders[i];
        // What cannot be read is named, and the rest still listed.
        for (std::string& what : read.leftOut)
            tree.leftOut.push_back(std::move(what));
        sources.begin(shownPath(utf8Path(game / folder)),
                      shownPath(folder + "\\") + " (a loose file)");
        try {
            for (EntryTree::Replaced& again :
                 combined.mergeFiles(read.pack.tree, sources.next(), folder)) {
                copies.noteHeldAgain(again.path);
                // Found on disk as the disk spells it, for comparing its bytes.
                tree.loosePaths.emplace(withSmallLetters(again.path), std::move(again.otherPath));
            }
        } catch (const TreeError& bad) {
            throw InputFault(bad.what());
        }
        stepDone(folder, filesOf[packPaths.size() + i], true);
    }
    for (std::future<PackSection>& section : sections)
        tree.sections.push_back(section.get());
    counts.packs = packPaths.size();
    tree.files = combined.finish();
    tree.packPaths = packPaths; // the copies are sorted (FileIndex::finish) by the caller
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
void compareCopies(FileIndex& copies, const fs::path& game, const GameTree& tree,
                   const std::atomic<bool>* stop)
{
    const std::vector<fs::path>& packs = tree.packPaths;
    for (const FileIndex::Override& held : copies.overrides()) {
        if (stop != nullptr && stop->load())
            throw GameReadStopped();
        const std::vector<FileIndex::Location> at = copies.locationsOf(held.path);
        if (at.size() < 2)
            continue;
        const auto stretchOf = [&](const FileIndex::Location& location) {
            if (location.source != FileIndex::kLoose)
                return Stretch{packs[location.source], location.offset, location.size};
            const auto onDisk = tree.loosePaths.find(withSmallLetters(held.path));
            return Stretch{
                game / pathFromUtf8(onDisk != tree.loosePaths.end() ? onDisk->second : held.path),
                0, location.size};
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

// The loose entries left out of the listings, as one problem of no document: the first few by
// name, and how many more, so that a folder of thousands makes no message past a screen.
void noteLeftOut(const std::vector<std::string>& leftOut, GameDocuments& documents)
{
    if (leftOut.empty())
        return;
    constexpr std::size_t kMostNamed = 10;
    std::string what;
    for (std::size_t i = 0; i < std::min(leftOut.size(), kMostNamed); ++i)
        what += (i == 0 ? "" : "\n") + leftOut[i];
    if (leftOut.size() > kMostNamed)
        what += "\n(and " + formatListingNumber(leftOut.size() - kMostNamed) + " more)";
    documents.problems.push_back({{}, std::move(what)});
}

// A document's stored form, from its lines; or a listing as it is built (in its stored form or
// as its text).
StoredDocument built(const DocumentLines& lines)
{
    StoredDocument document;
    document.bytes = writeStoredForm(lines);
    document.size = document.bytes.size();
    return document;
}
StoredDocument built(StoredDocument document) { return document; }

// A size as a message names it: "908 MiB".
std::string mebibytes(std::uint64_t bytes) { return formatListingNumber(bytes >> 20) + " MiB"; }

std::optional<std::string> pastLargest(std::uint64_t least, std::size_t deepest,
                                       const std::string& game)
{
    if (least <= kLargestDocument)
        return std::nullopt;
    return game + ": the listing would take at least " + mebibytes(least) + ", past the " +
           mebibytes(kLargestDocument) + " a document may hold (its folders go " +
           formatListingNumber(deepest) + " deep, and each row names its whole path)";
}

// Refuses a listing of a folder, before it is built, whose rows would take it past the largest
// document (pastLargest).
void refusePastLargest(FolderTree::Folder folder, const ListingOptions& options,
                       const std::string& game)
{
    std::size_t depth = 0;
    const std::uint64_t least = leastListingBytes(folder, options, &depth);
    if (std::optional<std::string> refusal = pastLargest(least, depth, game))
        throw ListingError(*refusal);
}

// The pack listing from the packs' sections, or why it cannot be built: the first refusal or
// fault in the packs' order. Each section is let go as it is placed.
StoredDocument packListing(std::vector<PackSection> sections, const std::string& game, BuiltAs as)
{
    std::uint64_t least = 0;
    std::size_t deepest = 0;
    for (const PackSection& section : sections) {
        least += section.least;
        deepest = std::max(deepest, section.depth);
    }
    if (std::optional<std::string> refusal = pastLargest(least, deepest, game))
        throw ListingError(*refusal);
    std::vector<StoredLines> lines;
    for (PackSection& section : sections) {
        if (section.problem)
            throw ListingError(*section.problem);
        lines.push_back(std::move(*section.lines));
    }
    return userPackListing(std::move(lines), as);
}

// A document's stored form or text, or why it could not be built.
struct Built {
    std::optional<std::string> form;
    SharedText text;
    std::optional<GameDocuments::Problem> problem;
};

// Builds one document, or notes why it could not be built.
template <typename Build> Built buildOne(std::string_view what, Build document)
{
    try {
        StoredDocument done = built(document());
        if (done.size > kLargestDocument)
            return {std::nullopt, nullptr,
                    GameDocuments::Problem{std::string(what),
                                           "it would take " + mebibytes(done.size) + ", past the " +
                                               mebibytes(kLargestDocument) +
                                               " a document may hold"}};
        if (done.as == BuiltAs::Text)
            return {std::nullopt, std::make_shared<const DocumentText>(std::move(done.text)),
                    std::nullopt};
        return {std::move(done.bytes), nullptr, std::nullopt};
    } catch (const ListingError& error) {
        return {std::nullopt, nullptr, GameDocuments::Problem{std::string(what), error.what()}};
    } catch (const UnstorableText& error) {
        return {std::nullopt, nullptr, GameDocuments::Problem{std::string(what), error.what()}};
    }
}

void take(GameDocuments& documents, DocumentId id, Built built)
{
    if (built.form)
        documents.storedForms[static_cast<std::size_t>(id)] = std::move(built.form);
    if (built.text)
        documents.texts[static_cast<std::size_t>(id)] = std::move(built.text);
    if (built.problem)
        documents.problems.push_back(std::move(*built.problem));
}

template <typename Build>
void build(GameDocuments& documents, DocumentId id, std::string_view what, Build document)
{
    take(documents, id, buildOne(what, std::move(document)));
}

void buildListings(const GameInput& input, GameDocuments& documents,
                   const GameReadObserver& observer, const std::atomic<bool>* stop)
{
    const std::string root = gameRootPath(input.folder);
    const std::string game = shownPath(utf8Path(input.folder));
    GameTree tree;
    GameCounts counts;
    try {
        // Each pack's section of the pack listing is written from its tree as it is merged.
        tree = readGameTree(input.folder, counts, observer, stop, input.listingsAs);
    } catch (const InputFault& fault) {
        documents.problems.push_back({std::string(kListings), fault.what()});
        return;
    }
    // The pack listing from the sections written beside the read.
    std::future<Built> pack =
        std::async(std::launch::async,
                   [sections = std::move(tree.sections), &game, as = input.listingsAs]() mutable {
                       return buildOne("the pack listing",
                                       [&] { return packListing(std::move(sections), game, as); });
                   });
    documents.packs = counts.packs;
    documents.packedFiles = counts.packedFiles;
    documents.looseFiles = counts.looseFiles;
    noteLeftOut(tree.leftOut, documents);
    // The copies sorted and compared, and the three listings built, side by side.
    std::future<void> compared = std::async(std::launch::async, [&] {
        tree.copies->finish();
        if (input.comparisons == GameInput::Comparisons::Compare)
            compareCopies(*tree.copies, input.folder, tree, stop);
    });
    const FolderTree none;
    const std::optional<FolderTree::Folder> models =
        tree.files.find(kModelsFolder, LetterCase::Ignored);
    const std::optional<FolderTree::Folder> materials =
        tree.files.find(kMaterialsFolder, LetterCase::Ignored);
    // The rows name the folders from the game's own: "C:\Game\models\character\".
    const auto rowsRoot = [&root](std::string_view folder) {
        std::string path = root + std::string(folder) + "/";
        std::replace(path.begin(), path.end(), '/', '\\');
        return path;
    };
    const std::string modelRoot = rowsRoot(kModelsFolder);
    const std::string materialRoot = rowsRoot(kMaterialsFolder);
    std::future<Built> model = std::async(std::launch::async, [&] {
        return buildOne("the model listing", [&] {
            const FolderTree::Folder folder = models.value_or(none.root());
            refusePastLargest(folder, {modelRoot, RowLabels::Plain, {}}, game);
            return modelListingDocument(folder, StoredBlankLines::Drop, modelRoot,
                                        input.listingsAs);
        });
    });
    std::future<Built> character = std::async(std::launch::async, [&] {
        return buildOne("the character listing", [&] {
            const FolderTree::Folder folder = materials.value_or(none.root());
            refusePastLargest(folder, {materialRoot, RowLabels::Plain, {}}, game);
            return characterListingDocument(folder, materialRoot, input.listingsAs);
        });
    });
    take(documents, DocumentId::ModelListing, model.get());
    take(documents, DocumentId::CharacterListing, character.get());
    take(documents, DocumentId::PackListing, pack.get());
    compared.get(); // GameReadStopped, once the program is closing
    documents.copies = tree.copies;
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

bool gameGives(const GameInput& input, DocumentId id)
{
    switch (id) {
    case DocumentId::CharacterListing:
    case DocumentId::ModelListing:
    case DocumentId::PackListing: return !input.folder.empty();
    case DocumentId::CvarList:
    case DocumentId::CommandList: return input.consoleDump.has_value();
    case DocumentId::Help: return false;
    }
    return false;
}

GameDocuments readGameDocuments(const GameInput& input, const GameReadObserver& observer,
                                const std::atomic<bool>* stop)
{
    GameDocuments documents;
    // The dump first: it is read in a moment, and a fault of it is told before the packs are.
    if (gameGives(input, DocumentId::CvarList))
        buildConsoleLists(*input.consoleDump, documents);
    if (gameGives(input, DocumentId::ModelListing))
        buildListings(input, documents, observer, stop);
    return documents;
}

GameFileTree readGameFiles(const fs::path& folder, const GameReadObserver& observer,
                           const std::atomic<bool>* stop)
{
    GameCounts counts;
    GameTree tree;
    try {
        tree = readGameTree(folder, counts, observer, stop, std::nullopt);
    } catch (const InputFault& fault) {
        throw GameReadError(fault.what());
    }
    tree.copies->finish();
    compareCopies(*tree.copies, folder, tree, stop);
    return {std::move(tree.files), tree.copies,       counts.packs,
            counts.packedFiles,    counts.looseFiles, std::move(tree.leftOut)};
}

PackContents readPackFile(const fs::path& pack, const PackEntryVisitor& visit)
{
    std::error_code error;
    const fs::file_status status = fs::status(pack, error);
    if (!error && status.type() != fs::file_type::regular)
        throw InputFileError(shownPath(utf8Path(pack)) + ": not a regular file, so not a pack");
    InputFile file(pack);
    return readPack(file.stream(), file.size(), shownPath(utf8Path(pack)), visit);
}

ConsoleDumpReadResult readConsoleDumpFile(const fs::path& dump)
{
    ConsoleDumpReadResult read = readConsoleDump(readInputFile(dump));
    if (!read.ok())
        throw InputFileError(shownPath(utf8Path(dump)) + ", line " +
                             formatListingNumber(read.errorLine) + ": " + read.error);
    return read;
}

std::string gameRootPath(const fs::path& game)
{
    std::error_code error;
    const fs::path absolute = fs::absolute(game, error);
    // Normalised as text alone, without resolving links: "/games/old/../tarn" becomes
    // "\games\tarn\". If no absolute path can be made, the path is used as given.
    std::string root = utf8Path((error ? game : absolute).lexically_normal());
    std::replace(root.begin(), root.end(), '/', '\\');
    // Callers append "models\character\" directly, so the root must end in a separator, but not in
    // two.
    if (root.empty() || root.back() != '\\')
        root += '\\';
    return root;
}

} // namespace tvt
