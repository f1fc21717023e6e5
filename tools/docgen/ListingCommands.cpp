#include "AtomicFile.h"
#include "DocgenCommand.h"

#include "documents/DocumentCatalogue.h"
#include "documents/FolderScan.h"
#include "documents/GameDocuments.h"
#include "documents/ListingDocuments.h"
#include "documents/Manifest.h"
#include "documents/NameOrder.h"
#include "documents/PackDirectory.h"
#include "documents/PackListing.h"
#include "documents/QuotedField.h"
#include "documents/StoredFormWriter.h"
#include "platform/Utf8Path.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <system_error>

namespace docgen {

namespace fs = std::filesystem;

namespace {

tvt::FolderTree readManifestFile(const fs::path& path)
{
    try {
        return tvt::readManifest(readWholeFile(path), tvt::utf8Path(path));
    } catch (const tvt::ManifestError& error) {
        throw DocgenError(error.what());
    }
}

// The document that build makes for target, in its stored form, or a DocgenError naming the
// document and what is wrong (a line that cannot be stored, a listing past its largest size).
template <typename Build> tvt::StoredDocument building(const fs::path& target, Build build)
{
    try {
        return build();
    } catch (const tvt::ListingError& error) {
        throw DocgenError(tvt::utf8Path(target) + ": " + error.what());
    } catch (const tvt::UnstorableText& error) {
        throw DocgenError(tvt::utf8Path(target) + ": " + error.what());
    }
}

// Writes one document, handing its bytes on rather than copying them.
void writeDocument(const fs::path& target, tvt::StoredDocument& document, std::ostream& out)
{
    std::vector<PendingFile> files;
    files.push_back({target, std::move(document.bytes)});
    writeFilesAtomically(files);
    out << "wrote " << tvt::utf8Path(target) << " (" << document.lines << " lines)\n";
}

std::array<tvt::FolderTree, 8> readPackManifests(const fs::path& folder)
{
    std::array<tvt::FolderTree, 8> packs;
    const auto sections = tvt::packListingSections();
    for (std::size_t i = 0; i < sections.size(); ++i)
        packs[i] = readManifestFile(folder / (std::string(sections[i].pack) + ".manifest"));
    return packs;
}

void runScan(const Arguments& args, std::ostream& out)
{
    if (args.size() != 2)
        throw DocgenError("usage: docgen scan FOLDER MANIFEST");
    const tvt::FolderScanResult scan = tvt::scanFolder(tvt::pathFromUtf8(args[0]));
    for (const std::string& skipped : scan.skipped)
        out << "skipped " << skipped << "\n";
    if (!scan.unreadable.empty()) {
        std::string message = std::to_string(scan.unreadable.size()) +
                              " entries could not be read, so no manifest was written:";
        for (const std::string& entry : scan.unreadable)
            message += "\n  " + entry;
        throw DocgenError(message);
    }
    // Summed in the manifest's order, as listing sums them, so that the file named is the one on
    // whose line listing would refuse the manifest.
    std::vector<const tvt::ManifestEntry*> sorted;
    for (const tvt::ManifestEntry& entry : scan.entries)
        sorted.push_back(&entry);
    std::sort(sorted.begin(), sorted.end(),
              [](const auto* a, const auto* b) { return a->path < b->path; });
    std::uint64_t total = 0;
    for (const tvt::ManifestEntry* entry : sorted) {
        if (const std::string overflow = tvt::addToTotal(total, entry->size); !overflow.empty())
            throw DocgenError(
                tvt::utf8Path(tvt::pathFromUtf8(args[0]) / tvt::pathFromUtf8(entry->path)) + ": " +
                overflow + ", so no manifest was written");
    }
    std::vector<PendingFile> manifest;
    manifest.push_back({tvt::pathFromUtf8(args[1]), tvt::writeManifest(scan.entries)});
    writeFilesAtomically(manifest);
    out << "wrote " << args[1] << " (" << scan.entries.size() << " entries)\n";
}

void runListing(const Arguments& args, std::ostream& out)
{
    std::vector<std::string_view> positional;
    std::optional<std::string> root;
    std::optional<std::string> below;
    std::optional<std::string_view> as;
    tvt::RowLabels labels = tvt::RowLabels::Plain;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const auto value = [&]() {
            if (i + 1 >= args.size())
                throw DocgenError(std::string(args[i]) + " needs a value");
            return args[++i];
        };
        if (args[i] == "--root")
            root = std::string(value());
        else if (args[i] == "--below")
            below = std::string(value());
        else if (args[i] == "--as")
            as = value();
        else if (args[i] == "--labels")
            labels = tvt::RowLabels::Labelled;
        else if (args[i].starts_with("--"))
            throw DocgenError("unknown option " + tvt::quotedField(args[i]));
        else
            positional.push_back(args[i]);
    }
    if (positional.size() != 2)
        throw DocgenError(
            "usage: docgen listing MANIFEST OUT [--root PATH] [--labels] [--below FOLDER] "
            "[--as model|character]");
    const fs::path manifest = tvt::pathFromUtf8(positional[0]);
    const fs::path target = tvt::pathFromUtf8(positional[1]);
    const tvt::FolderTree whole = readManifestFile(manifest);
    std::optional<tvt::FolderTree::Folder> tree = whole.root();
    if (below) {
        tree = whole.find(*below);
        if (!tree)
            throw DocgenError(tvt::utf8Path(manifest) + ": holds no folder " +
                              tvt::quotedField(*below));
    }
    // The root as the rows name it, ending in "\": --root, or the document's own, or (a plain
    // listing) the listed folder itself.
    const auto rootPath = [&](std::string_view fallback) {
        std::string path = root.value_or(std::string(fallback));
        if (!path.empty() && path.back() != '\\')
            path += '\\';
        return path;
    };
    tvt::StoredDocument document;
    if (as == "model") {
        document = building(target, [&] {
            return tvt::modelListingDocument(*tree, tvt::StoredBlankLines::Drop,
                                             rootPath(tvt::kModelListingRoot));
        });
    } else if (as == "character") {
        document = building(target, [&] {
            return tvt::characterListingDocument(*tree, rootPath(tvt::kCharacterListingRoot));
        });
    } else if (as) {
        throw DocgenError("--as takes \"model\" or \"character\", not " + tvt::quotedField(*as));
    } else {
        const tvt::ListingOptions options{rootPath(".\\"), labels, {}};
        document = building(target, [&] {
            return tvt::storedDocument([&](tvt::StoredFormWriter& rows) {
                tvt::writeListing(rows, *tree, options);
                rows.add("");
            });
        });
    }
    writeDocument(target, document, out);
}

// The files of a pack, read straight from its directory, as manifest entries.
std::vector<tvt::ManifestEntry> packFiles(const fs::path& pack)
{
    tvt::PackContents contents;
    try {
        contents = tvt::readPackFile(pack);
    } catch (const std::runtime_error& bad) { // InputFileError or PackFormatError
        throw DocgenError(bad.what());
    }
    std::vector<tvt::ManifestEntry> entries;
    entries.reserve(contents.entries.size());
    for (tvt::PackEntry& entry : contents.entries)
        entries.push_back({std::move(entry.path), entry.size, tvt::ManifestEntryKind::File});
    return entries;
}

void runPack(const Arguments& args, std::ostream& out)
{
    if (args.size() < 2)
        throw DocgenError("usage: docgen pack PACKFILE... MANIFEST-DIR");
    const fs::path folder = tvt::pathFromUtf8(args.back());
    std::vector<PendingFile> manifests;
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        const fs::path pack = tvt::pathFromUtf8(args[i]);
        std::vector<tvt::ManifestEntry> entries = packFiles(pack);
        // From UTF-8, not from a std::string, which Windows' C library reads byte by byte.
        const fs::path target =
            folder / tvt::pathFromUtf8(tvt::utf8Path(pack.stem()) + ".manifest");
        for (const PendingFile& earlier : manifests) {
            if (earlier.path == target)
                throw DocgenError(tvt::utf8Path(pack) +
                                  ": another pack of the same name was given");
        }
        manifests.push_back({target, tvt::writeManifest(std::move(entries))});
    }
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        throw DocgenError(tvt::utf8Path(folder) + ": " + error.message());
    writeFilesAtomically(manifests);
    for (const PendingFile& manifest : manifests)
        out << "wrote " << tvt::utf8Path(manifest.path) << "\n";
}

// The regular files of a folder that match, in name order; a folder that is not there, or holds
// none, is refused ("holds no " + kind).
template <typename Matches>
std::vector<fs::path> filesIn(const fs::path& folder, Matches matches, std::string_view kind)
{
    std::error_code error;
    if (!fs::is_directory(folder, error))
        throw DocgenError(tvt::utf8Path(folder) + ": no such folder");
    std::vector<fs::path> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (matches(entry.path()) && entry.is_regular_file(error))
            found.push_back(entry.path());
    if (error)
        throw DocgenError(tvt::utf8Path(folder) + ": " + error.message());
    if (found.empty())
        throw DocgenError(tvt::utf8Path(folder) + ": holds no " + std::string(kind));
    std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
        return tvt::compareNames(tvt::utf8Path(a.filename()), tvt::utf8Path(b.filename())) < 0;
    });
    return found;
}

// The manifests in a folder (every NAME.manifest), in name order.
std::vector<fs::path> manifestsIn(const fs::path& folder)
{
    return filesIn(
        folder, [](const fs::path& path) { return path.extension() == ".manifest"; },
        ".manifest file");
}

void runPackListing(const Arguments& args, std::ostream& out)
{
    std::optional<std::string> root;
    std::vector<std::string_view> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--root" && i + 1 < args.size())
            root = std::string(args[++i]);
        else
            positional.push_back(args[i]);
    }
    if (positional.size() != 2)
        throw DocgenError("usage: docgen pack-listing MANIFEST-DIR OUT [--root PATH]");
    const fs::path folder = tvt::pathFromUtf8(positional[0]);
    const fs::path target = tvt::pathFromUtf8(positional[1]);
    const std::vector<fs::path> manifests = manifestsIn(folder);

    // The game's eight numbered manifests, each with the folder its section lists, give the
    // shipped listing's own form; any other set gives one section per manifest.
    bool shippedSet = !root && manifests.size() == tvt::packListingSections().size();
    for (std::size_t i = 0; shippedSet && i < manifests.size(); ++i)
        shippedSet = manifests[i].filename() ==
                     std::string(tvt::packListingSections()[i].pack) + ".manifest";
    tvt::StoredDocument document;
    if (shippedSet) {
        const std::array<tvt::FolderTree, 8> packs = readPackManifests(folder);
        // A pack without its section's folder: listed as any other set.
        shippedSet = tvt::holdsEverySectionFolder(packs);
        if (shippedSet)
            document = building(target, [&] {
                return tvt::packListingDocument(packs, tvt::StoredBlankLines::Drop);
            });
    }
    if (!shippedSet) {
        std::vector<tvt::NamedPack> packs;
        for (const fs::path& manifest : manifests)
            packs.push_back({tvt::utf8Path(manifest.stem()) + ".vpk", readManifestFile(manifest)});
        document =
            building(target, [&] { return tvt::userPackListing(packs, root.value_or(".\\")); });
    }
    writeDocument(target, document, out);
}

// "1 file", "2 files".
std::string files(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " file" : " files");
}

// docgen game: the five reference documents of a game, straight from its packs (and the mods
// installed loose in its models/ and materials/ folders), with no extraction. Every input is
// read and checked before anything is created.
void runGame(const Arguments& args, std::ostream& out)
{
    tvt::GameInput input;
    std::vector<std::string_view> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--console") {
            if (i + 1 >= args.size())
                throw DocgenError("--console needs a file: the console dump (--console DUMP)");
            input.consoleDump = tvt::pathFromUtf8(args[++i]);
        } else if (args[i].starts_with("--")) {
            throw DocgenError("unknown option " + tvt::quotedField(args[i]));
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 2)
        throw DocgenError("usage: docgen game GAME_FOLDER OUT_FOLDER [--console DUMP]");
    input.folder = tvt::pathFromUtf8(positional[0]);
    const fs::path outdir = tvt::pathFromUtf8(positional[1]);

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

const std::array<DocgenCommand, 5> kCommands = {{
    {"scan", "scan FOLDER MANIFEST",
     "writes the manifest of a real folder: one line per file (path, size) and per empty folder; "
     "symbolic links are not followed",
     runScan},
    {"listing",
     "listing MANIFEST OUT [--root PATH] [--labels] [--below FOLDER] [--as model|character]",
     "writes the listing of a manifest's tree (or of its FOLDER) in the stored form; --root names "
     "the "
     "root in the rows (\".\\\" by default), --labels puts FOLDER/FILE/TOTAL in front of them, "
     "--as writes the model or "
     "character listing with its own root and text lines",
     runListing},
    {"pack", "pack PACKFILE... MANIFEST-DIR",
     "reads the game's numbered pack files directly and writes one manifest per pack "
     "(NAME.manifest)",
     runPack},
    {"pack-listing", "pack-listing MANIFEST-DIR OUT [--root PATH]",
     "writes the pack-by-pack listing from the folder's manifests (as docgen pack names them), one "
     "section "
     "per pack; the game's pack000.manifest ... pack007.manifest give the shipped listing's own "
     "form",
     runPackListing},
    {"game", "game GAME_FOLDER OUT_FOLDER [--console DUMP]",
     "writes the five reference documents of a game straight from its pack*.vpk files (and the "
     "mods loose "
     "in its models/ and materials/ folders) into OUT_FOLDER, under the names of the built-in "
     "ones; "
     "TarnwickVelmoraTool --documents OUT_FOLDER shows them",
     runGame},
}};

} // namespace

std::span<const DocgenCommand> listingCommands() { return kCommands; }

GameFiles gameDocumentFiles(const tvt::GameInput& input, const fs::path& outdir, std::ostream& out)
{
    tvt::GameDocuments game = tvt::readGameDocuments(input, [&](const tvt::GameReadProgress& step) {
        out << "read " << step.read << (step.looseFolder ? "\\ (loose): " : ": ")
            << files(step.files) << "\n"
            << std::flush;
    });
    if (!game.problems.empty())
        throw DocgenError(game.problems.front().what);
    GameFiles built{{}, game.packs, game.packedFiles, game.looseFiles};
    // The documents handed on, not copied: a listing can be most of what the run holds.
    for (const tvt::CatalogueEntry& entry : tvt::documentCatalogue())
        if (std::optional<std::string>& form = game.storedForms[static_cast<std::size_t>(entry.id)])
            built.documents.push_back({outdir / entry.fileName, std::move(*form)});
    return built;
}

std::vector<PendingFile> shippedListingDocuments(const ShippedTree& tree)
{
    const auto file = [&](tvt::DocumentId id) {
        return tree.documents / tvt::catalogueEntry(id).fileName;
    };
    const fs::path model = file(tvt::DocumentId::ModelListing);
    const fs::path character = file(tvt::DocumentId::CharacterListing);
    const fs::path pack = file(tvt::DocumentId::PackListing);
    const tvt::FolderTree models = readManifestFile(tree.sources / "model-listing.manifest");
    const tvt::FolderTree materials = readManifestFile(tree.sources / "character-listing.manifest");
    const std::array<tvt::FolderTree, 8> packs = readPackManifests(tree.sources / "pack");

    std::vector<PendingFile> documents;
    documents.push_back({model, building(model, [&] {
                                    return tvt::modelListingDocument(models.root(),
                                                                     tvt::StoredBlankLines::Keep);
                                }).bytes});
    documents.push_back({character, building(character, [&] {
                                        return tvt::characterListingDocument(materials.root());
                                    }).bytes});
    documents.push_back({pack, building(pack, [&] {
                                   return tvt::packListingDocument(packs,
                                                                   tvt::StoredBlankLines::Keep);
                               }).bytes});
    return documents;
}

} // namespace docgen
