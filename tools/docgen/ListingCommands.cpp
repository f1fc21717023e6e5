#include "AtomicFile.h"
#include "DocgenCommand.h"
#include "FolderScan.h"

#include "documents/ListingDocuments.h"
#include "documents/Manifest.h"
#include "documents/NameOrder.h"
#include "documents/PackDirectory.h"
#include "documents/PackListing.h"
#include "documents/StoredFormWriter.h"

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
        return tvt::readManifest(readWholeFile(path), path.string());
    } catch (const tvt::ManifestError& error) {
        throw DocgenError(error.what());
    }
}

// The stored form of lines, or a DocgenError naming the document and the line at fault.
std::string storedForm(const tvt::DocumentLines& lines, const fs::path& target)
{
    try {
        return tvt::writeStoredForm(lines);
    } catch (const tvt::UnstorableText& error) {
        throw DocgenError(target.string() + ": " + error.what());
    }
}

template <typename Build> tvt::DocumentLines building(const fs::path& target, Build build)
{
    try {
        return build();
    } catch (const tvt::ListingError& error) {
        throw DocgenError(target.string() + ": " + error.what());
    }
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
    const FolderScanResult scan = scanFolder(fs::path(args[0]));
    for (const std::string& skipped : scan.skipped)
        out << "skipped " << skipped << "\n";
    if (!scan.unreadable.empty()) {
        std::string message = std::to_string(scan.unreadable.size()) +
                              " entries could not be read, so no manifest was written:";
        for (const std::string& entry : scan.unreadable)
            message += "\n  " + entry;
        throw DocgenError(message);
    }
    writeFilesAtomically({{fs::path(args[1]), tvt::writeManifest(scan.entries)}});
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
            throw DocgenError("unknown option " + std::string(args[i]));
        else
            positional.push_back(args[i]);
    }
    if (positional.size() != 2)
        throw DocgenError(
            "usage: docgen listing MANIFEST OUT [--root PATH] [--labels] [--below FOLDER] "
            "[--as model|character]");
    const fs::path manifest(positional[0]);
    const fs::path target(positional[1]);
    const tvt::FolderTree whole = readManifestFile(manifest);
    const tvt::FolderTree* tree = &whole;
    if (below) {
        tree = whole.find(*below);
        if (tree == nullptr)
            throw DocgenError(manifest.string() + ": holds no folder \"" + *below + "\"");
    }
    // The root as the rows name it, ending in "\": --root, or the document's own, or (a plain
    // listing) the listed folder itself.
    const auto rootPath = [&](std::string_view fallback) {
        std::string path = root.value_or(std::string(fallback));
        if (!path.empty() && path.back() != '\\')
            path += '\\';
        return path;
    };
    tvt::DocumentLines lines;
    if (as == "model") {
        lines = building(target, [&] {
            return tvt::modelListingDocument(*tree, tvt::StoredBlankLines::Drop,
                                             rootPath(tvt::kModelListingRoot));
        });
    } else if (as == "character") {
        lines = building(target, [&] {
            return tvt::characterListingDocument(*tree, rootPath(tvt::kCharacterListingRoot));
        });
    } else if (as) {
        throw DocgenError("--as takes \"model\" or \"character\", not \"" + std::string(*as) +
                          "\"");
    } else {
        const std::string path = rootPath(".\\");
        lines = building(target, [&] { return tvt::buildListing(*tree, {path, labels, {}}); });
        lines.push_back({""});
    }
    writeFilesAtomically({{target, storedForm(lines, target)}});
    out << "wrote " << target.string() << " (" << lines.size() << " lines)\n";
}

// The files of a pack, read straight from its directory, and their tree.
struct PackFiles {
    std::vector<tvt::ManifestEntry> entries;
    tvt::FolderTree tree;
};

PackFiles packFiles(const fs::path& pack)
{
    std::error_code error;
    const std::uintmax_t size = fs::file_size(pack, error);
    if (error)
        throw DocgenError(pack.string() + ": " + error.message());
    errno = 0;
    std::ifstream in(pack, std::ios::binary);
    if (!in)
        throw DocgenError(pack.string() + ": cannot be opened (" +
                          std::generic_category().message(errno ? errno : EIO) + ")");
    try {
        tvt::PackContents contents = tvt::readPack(in, size, pack.string());
        PackFiles files{{}, std::move(contents.tree)};
        files.entries.reserve(contents.entries.size());
        for (tvt::PackEntry& entry : contents.entries)
            files.entries.push_back(
                {std::move(entry.path), entry.size, tvt::ManifestEntryKind::File});
        return files;
    } catch (const tvt::PackFormatError& bad) {
        throw DocgenError(bad.what());
    }
}

void runPack(const Arguments& args, std::ostream& out)
{
    if (args.size() < 2)
        throw DocgenError("usage: docgen pack PACKFILE... MANIFEST-DIR");
    const fs::path folder(args.back());
    std::vector<PendingFile> manifests;
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        const fs::path pack(args[i]);
        std::vector<tvt::ManifestEntry> entries = packFiles(pack).entries;
        const fs::path target = folder / (pack.stem().string() + ".manifest");
        for (const PendingFile& earlier : manifests) {
            if (earlier.path == target)
                throw DocgenError(pack.string() + ": another pack of the same name was given");
        }
        manifests.push_back({target, tvt::writeManifest(std::move(entries))});
    }
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        throw DocgenError(folder.string() + ": " + error.message());
    writeFilesAtomically(manifests);
    for (const PendingFile& manifest : manifests)
        out << "wrote " << manifest.path.string() << "\n";
}

// The regular files of a folder that match, in name order; a folder that is not there, or holds
// none, is refused ("holds no " + kind).
template <typename Matches>
std::vector<fs::path> filesIn(const fs::path& folder, Matches matches, std::string_view kind)
{
    std::error_code error;
    if (!fs::is_directory(folder, error))
        throw DocgenError(folder.string() + ": no such folder");
    std::vector<fs::path> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (matches(entry.path()) && entry.is_regular_file(error))
            found.push_back(entry.path());
    if (error)
        throw DocgenError(folder.string() + ": " + error.message());
    if (found.empty())
        throw DocgenError(folder.string() + ": holds no " + std::string(kind));
    std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
        return tvt::compareNames(a.filename().string(), b.filename().string()) < 0;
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
    const fs::path folder(positional[0]);
    const fs::path target(positional[1]);
    const std::vector<fs::path> manifests = manifestsIn(folder);

    // The game's eight numbered manifests, each with the folder its section lists, give the
    // shipped listing's own form; any other set gives one section per manifest.
    bool shippedSet = !root && manifests.size() == tvt::packListingSections().size();
    for (std::size_t i = 0; shippedSet && i < manifests.size(); ++i)
        shippedSet = manifests[i].filename() ==
                     std::string(tvt::packListingSections()[i].pack) + ".manifest";
    tvt::DocumentLines lines;
    if (shippedSet) {
        const std::array<tvt::FolderTree, 8> packs = readPackManifests(folder);
        try {
            lines = tvt::packListingDocument(packs, tvt::StoredBlankLines::Drop);
        } catch (const tvt::ListingError&) {
            shippedSet = false; // a pack without its section's folder: listed as any other set
        }
    }
    if (!shippedSet) {
        std::vector<tvt::NamedPack> packs;
        for (const fs::path& manifest : manifests)
            packs.push_back({manifest.stem().string() + ".vpk", readManifestFile(manifest)});
        lines = building(target, [&] { return tvt::userPackListing(packs, root.value_or(".\\")); });
    }
    writeFilesAtomically({{target, storedForm(lines, target)}});
    out << "wrote " << target.string() << " (" << lines.size() << " lines)\n";
}

// The game folder as the listings' rows name it: its absolute path with "\\" between names.
std::string gameRoot(const fs::path& game)
{
    std::error_code error;
    fs::path absolute = fs::absolute(game, error);
    const std::u8string text = (error ? game : absolute).lexically_normal().u8string();
    std::string root(text.begin(), text.end());
    std::replace(root.begin(), root.end(), '/', '\\');
    if (root.empty() || root.back() != '\\')
        root += '\\';
    return root;
}

bool isPackFile(const fs::path& path)
{
    std::string name = path.filename().string();
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name.starts_with("pack") && name.ends_with(".vpk");
}

// docgen game: the five reference documents of a game, straight from its packs (and the mods
// installed loose in its models/ and materials/ folders), with no extraction.
void runGame(const Arguments& args, std::ostream& out)
{
    std::optional<fs::path> dump;
    std::vector<std::string_view> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--console" && i + 1 < args.size())
            dump = fs::path(args[++i]);
        else if (args[i].starts_with("--"))
            throw DocgenError("unknown option " + std::string(args[i]));
        else
            positional.push_back(args[i]);
    }
    if (positional.size() != 2)
        throw DocgenError("usage: docgen game GAME_FOLDER OUT_FOLDER [--console DUMP]");
    const fs::path game(positional[0]);
    const fs::path outdir(positional[1]);
    std::error_code error;
    const std::vector<fs::path> packPaths = filesIn(game, isPackFile, "pack*.vpk file");

    // Every file of the game in one tree: a later pack's copy in name order over an earlier
    // one's, and a loose file over any pack's.
    tvt::EntryTree combined([&](std::size_t) { return game.string(); }, "in entry");
    std::vector<tvt::NamedPack> packs;
    std::size_t packed = 0;
    std::size_t number = 0;
    const auto addAll = [&](const std::vector<tvt::ManifestEntry>& entries,
                            std::string_view prefix) {
        try {
            for (const tvt::ManifestEntry& entry : entries)
                if (entry.kind == tvt::ManifestEntryKind::File)
                    combined.addOrReplace(std::string(prefix) + entry.path, entry.size, ++number);
        } catch (const tvt::ManifestError& bad) {
            throw DocgenError(bad.what());
        }
    };
    for (const fs::path& pack : packPaths) {
        PackFiles read = packFiles(pack);
        addAll(read.entries, {});
        packed += read.entries.size();
        out << "read " << pack.filename().string() << ": " << read.entries.size() << " files\n"
            << std::flush;
        packs.push_back({pack.filename().string(), std::move(read.tree)});
    }
    std::size_t loose = 0;
    for (const char* folder : {"models", "materials"}) {
        if (!fs::is_directory(game / folder, error))
            continue;
        const FolderScanResult scan = scanFolder(game / folder);
        if (!scan.unreadable.empty())
            throw DocgenError(scan.unreadable.front() +
                              (scan.unreadable.size() > 1 ? " (and more)" : ""));
        addAll(scan.entries, std::string(folder) + "/");
        loose += static_cast<std::size_t>(
            std::count_if(scan.entries.begin(), scan.entries.end(),
                          [](const auto& e) { return e.kind == tvt::ManifestEntryKind::File; }));
    }
    const tvt::FolderTree tree = combined.finish();
    const tvt::FolderTree none;
    const tvt::FolderTree* models = tree.find("models/character");
    const tvt::FolderTree* materials = tree.find("materials/models/character");

    const std::string root = gameRoot(game);
    const fs::path model = outdir / "model-listing.rtf";
    const fs::path character = outdir / "character-listing.rtf";
    const fs::path pack = outdir / "pack-listing.rtf";
    std::vector<PendingFile> documents = {
        {model, storedForm(building(model,
                                    [&] {
                                        return tvt::modelListingDocument(
                                            models ? *models : none, tvt::StoredBlankLines::Drop,
                                            root + "models\\character\\");
                                    }),
                           model)},
        {character, storedForm(building(character,
                                        [&] {
                                            return tvt::characterListingDocument(
                                                materials ? *materials : none,
                                                root + "materials\\models\\character\\");
                                        }),
                               character)},
        {pack, storedForm(building(pack, [&] { return tvt::userPackListing(packs, root); }), pack)},
    };
    fs::create_directories(outdir, error);
    if (error)
        throw DocgenError(outdir.string() + ": " + error.message());
    if (dump)
        for (PendingFile& file : consoleDocumentFiles(*dump, outdir))
            documents.push_back(std::move(file));
    writeFilesAtomically(documents);
    out << "wrote " << documents.size() << " documents into " << outdir.string() << " from "
        << packs.size() << " packs (" << packed << " files) and " << loose << " loose files\n";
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

std::vector<PendingFile> shippedListingDocuments(const ShippedTree& tree)
{
    const fs::path model = tree.documents / "model-listing.rtf";
    const fs::path character = tree.documents / "character-listing.rtf";
    const fs::path pack = tree.documents / "pack-listing.rtf";
    const tvt::FolderTree models = readManifestFile(tree.sources / "model-listing.manifest");
    const tvt::FolderTree materials = readManifestFile(tree.sources / "character-listing.manifest");
    const std::array<tvt::FolderTree, 8> packs = readPackManifests(tree.sources / "pack");

    return {
        {model, storedForm(building(model,
                                    [&] {
                                        return tvt::modelListingDocument(
                                            models, tvt::StoredBlankLines::Keep);
                                    }),
                           model)},
        {character,
         storedForm(building(character, [&] { return tvt::characterListingDocument(materials); }),
                    character)},
        {pack,
         storedForm(
             building(pack,
                      [&] { return tvt::packListingDocument(packs, tvt::StoredBlankLines::Keep); }),
             pack)},
    };
}

} // namespace docgen
