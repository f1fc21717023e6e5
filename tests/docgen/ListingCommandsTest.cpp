#include "AtomicFile.h"
#include "DocgenCommand.h"
#include "ScratchFolder.h"

#include "documents/ListingDocuments.h"
#include "documents/StoredFormReader.h"
#include "support/TestPacks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace docgen {
namespace {

namespace fs = std::filesystem;

const fs::path kSourceDir = TVT_SOURCE_DIR;

// Runs one docgen command in this process; returns its message on failure, "" on success.
std::string run(std::string_view name, const std::vector<std::string>& args)
{
    for (const DocgenCommand& command : listingCommands()) {
        if (command.name != name)
            continue;
        const Arguments arguments(args.begin(), args.end());
        std::ostringstream out;
        try {
            command.run(arguments, out);
        } catch (const DocgenError& error) {
            return error.what();
        }
        return {};
    }
    return "no command " + std::string(name);
}

using tvt::makePack;
using tvt::StoredFile;
using tvt::withU32At;

class ListingCommands : public ScratchFolder {
protected:
    ListingCommands() : ScratchFolder("docgen-listing-") {}

    void TearDown() override
    {
        // A test locks a folder; open it again so that it can be removed.
        std::error_code ignored;
        fs::permissions(m_root / "tree" / "locked", fs::perms::owner_all, ignored);
        ScratchFolder::TearDown();
    }
};

TEST_F(ListingCommands, BuildRebuildsTheShippedListingsByteForByte)
{
    const ShippedTree tree{kSourceDir / "documents" / "source", m_root};
    writeFilesAtomically(shippedListingDocuments(tree));
    for (const char* name : {"model-listing.rtf", "character-listing.rtf", "pack-listing.rtf"}) {
        const std::string shipped = readFile(kSourceDir / "documents" / name);
        ASSERT_FALSE(shipped.empty()) << name;
        EXPECT_TRUE(readFile(m_root / name) == shipped)
            << name << " differs from the shipped document";
    }
}

// A user's own manifests in place of the shipped ones: the empty lines that the shipped
// listings hold at fixed places belong to those alone, and a listing of one's own tree is built.
TEST_F(ListingCommands, BuildTakesAUsersOwnModelManifest)
{
    const ShippedTree tree{m_root / "source", m_root / "documents"};
    fs::copy(kSourceDir / "documents" / "source", tree.sources, fs::copy_options::recursive);
    fs::create_directories(tree.documents);
    writeFile(tree.sources / "model-listing.manifest",
              "npc/guard/guard.mdl\t10\nshared/a.mdl\t2\n");
    std::ostringstream out;
    buildShippedDocuments(tree, out);
    const std::string root(tvt::kModelListingRoot);
    EXPECT_EQ(
        documentLines(tree.documents / "model-listing.rtf"),
        (std::vector<std::string>{
            root + "\t-------\t2\t0\t0\t0", root + "npc\\\t-------\t1\t0\t0\t0",
            root + "npc\\guard\\\t-------\t0\t1\t10\t10", "guard.mdl",
            root + "npc\\guard\\\t-------\t0\t1\t10\t10", root + "npc\\\t-------\t1\t1\t10\t10",
            root + "shared\\\t-------\t0\t1\t2\t2", "a.mdl", root + "shared\\\t-------\t0\t1\t2\t2",
            root + "\t-------\t3\t2\t12\t12", ""}));
    EXPECT_TRUE(readFile(tree.documents / "pack-listing.rtf") ==
                readFile(kSourceDir / "documents" / "pack-listing.rtf"));
}

TEST_F(ListingCommands, ListingAsAShippedDocumentTakesItsRootFromTheCommandLine)
{
    const fs::path manifest = m_root / "m.manifest";
    writeFile(manifest, "pc/x.vmt\t3\n");
    const fs::path listing = m_root / "l.rtf";
    for (const char* as : {"character", "model"}) {
        ASSERT_EQ(
            run("listing", {manifest.string(), listing.string(), "--as", as, "--root", "D:\\mods"}),
            "")
            << as;
        const std::vector<std::string> lines = documentLines(listing);
        EXPECT_NE(std::find(lines.begin(), lines.end(), "D:\\mods\\pc\\\t-------\t0\t1\t3\t3"),
                  lines.end())
            << as;
    }
}

// docgen build builds every document before it writes any: a bad pack manifest leaves the
// console documents unwritten as well.
TEST_F(ListingCommands, BuildWritesNothingWhenASourceIsBad)
{
    const ShippedTree tree{m_root / "source", m_root / "documents"};
    fs::copy(kSourceDir / "documents" / "source", tree.sources, fs::copy_options::recursive);
    fs::create_directories(tree.documents);
    writeFile(tree.documents / "model-listing.rtf", "old");
    std::string pack = readFile(tree.sources / "pack" / "pack004.manifest");
    pack.insert(pack.find('\n') + 1, "materials/models/character/npc/x.vmt\t12 bytes\n");
    writeFile(tree.sources / "pack" / "pack004.manifest", pack);
    std::ostringstream out;
    try {
        buildShippedDocuments(tree, out);
        FAIL() << "a bad manifest was accepted";
    } catch (const DocgenError& error) {
        EXPECT_EQ(std::string(error.what()), (tree.sources / "pack" / "pack004.manifest").string() +
                                                 ":2: the size \"12 bytes\" is not a whole "
                                                 "number of bytes");
    }
    EXPECT_EQ(entries(tree.documents), std::vector<std::string>{"model-listing.rtf"});
    EXPECT_EQ(readFile(tree.documents / "model-listing.rtf"), "old");
}

// docgen build runs on a project folder: one without documents/source/ is refused by name.
TEST_F(ListingCommands, BuildNeedsAProjectFolder)
{
    const ShippedTree tree = shippedTreeOf(kSourceDir);
    EXPECT_EQ(tree.sources, kSourceDir / "documents" / "source");
    EXPECT_EQ(tree.documents, kSourceDir / "documents");
    try {
        shippedTreeOf(m_root);
        FAIL() << "a folder with no sources was taken";
    } catch (const DocgenError& error) {
        EXPECT_EQ(std::string(error.what()), m_root.string() +
                                                 ": no documents/source/ folder here; run "
                                                 "docgen build in the project folder, or name "
                                                 "that folder");
    }
}

// A folder as a user extracts it: odd names, an empty folder, links that are not followed.
TEST_F(ListingCommands, ScanThenListingGivesTheListingOfARealFolder)
{
    const fs::path tree = m_root / "tree";
    writeFile(tree / "readme.txt", std::string(1200, 'r'));
    writeFile(tree / "models" / "temp teeth.tth", std::string(10, 't'));
    writeFile(tree / "models" / "tsimcreat2-1.tth", std::string(3, 'c'));
    writeFile(tree / "models" / "tsimcreat2.tth", "");
    writeFile(tree / "models" / "Bloody.ttz", std::string(999, 'b'));
    writeFile(tree / "models" / "bloody_hazel.tth", std::string(2, 'h'));
    writeFile(tree / "models" / "gurney1.wav.wav", std::string(1000000, 'g'));
    writeFile(tree / "models" / "sub dir" / "a.vmt", "1");
    fs::create_directories(tree / "empty");
    std::error_code linkError;
    fs::create_symlink(tree / "readme.txt", tree / "models" / "link.txt", linkError);
    if (!linkError)
        fs::create_directory_symlink(tree / "models", tree / "loop", linkError);
#ifdef _WIN32
    // Windows lets only privileged users make symbolic links (wine lets nobody): without them
    // the tree is scanned all the same, and the links are simply not there to be skipped.
    if (linkError)
        std::cout << "no symbolic links here (" << linkError.message() << ")\n";
#else
    ASSERT_FALSE(linkError) << linkError.message();
#endif

    const fs::path manifest = m_root / "tree.manifest";
    ASSERT_EQ(run("scan", {tree.string(), manifest.string()}), "");
    EXPECT_EQ(readFile(manifest), "empty/\n"
                                  "models/Bloody.ttz\t999\n"
                                  "models/bloody_hazel.tth\t2\n"
                                  "models/gurney1.wav.wav\t1000000\n"
                                  "models/sub dir/a.vmt\t1\n"
                                  "models/temp teeth.tth\t10\n"
                                  "models/tsimcreat2-1.tth\t3\n"
                                  "models/tsimcreat2.tth\t0\n"
                                  "readme.txt\t1200\n");

    const fs::path listing = m_root / "tree.rtf";
    ASSERT_EQ(run("listing", {manifest.string(), listing.string(), "--root", "R:\\x"}), "");
    EXPECT_EQ(documentLines(listing), (std::vector<std::string>{
                                          "R:\\x\\\t-------\t2\t1\t1,200\t1,200",
                                          "readme.txt",
                                          "R:\\x\\empty\\\t-------\t0\t0\t0\t0",
                                          "R:\\x\\empty\\\t-------\t0\t0\t0\t0",
                                          "R:\\x\\models\\\t-------\t1\t6\t1,001,014\t1,001,014",
                                          "Bloody.ttz",
                                          "bloody_hazel.tth",
                                          "gurney1.wav.wav",
                                          "temp teeth.tth",
                                          "tsimcreat2.tth",
                                          "tsimcreat2-1.tth",
                                          "R:\\x\\models\\sub dir\\\t-------\t0\t1\t1\t1",
                                          "a.vmt",
                                          "R:\\x\\models\\sub dir\\\t-------\t0\t1\t1\t1",
                                          "R:\\x\\models\\\t-------\t1\t7\t1,001,015\t1,001,015",
                                          "R:\\x\\\t-------\t3\t8\t1,002,215\t1,002,215",
                                          "",
                                      }));

    ASSERT_EQ(run("listing", {manifest.string(), listing.string(), "--root", "F:\\#t\\", "--labels",
                              "--below", "models/sub dir"}),
              "");
    EXPECT_EQ(documentLines(listing),
              (std::vector<std::string>{"FOLDER\tF:\\#t\\\t-------\t0\t1\t1\t1", "FILE\ta.vmt",
                                        "TOTAL\tF:\\#t\\\t-------\t0\t1\t1\t1", ""}));
}

// What scan accepts, listing accepts and shows as it is; what listing would refuse, scan
// refuses at the source, naming the file.
TEST_F(ListingCommands, ScanAndListingAgreeOnAwkwardNames)
{
    const std::vector<std::string> accepted = {
        "temp teeth.tth",
        "#hash;semi{brace}.vmt",
        "d\xc3\xa9j\xc3\xa0 vu.vmt",
        "\xe6\x97\xa5\xe6\x9c\xac.vmt",
        "\xe2\x82\xac.wav",
    };
    const fs::path tree = m_root / "tree";
    for (const std::string& name : accepted)
        writeFile(tree / "npc" / fs::path(std::u8string(name.begin(), name.end())), "x");
    fs::create_directories(tree / "npc" / "only a link");
    std::error_code linkError;
    fs::create_symlink(tree / "npc" / accepted[0], tree / "npc" / "only a link" / "link.tth",
                       linkError);

    const fs::path manifest = m_root / "tree.manifest";
    ASSERT_EQ(run("scan", {tree.string(), manifest.string()}), "");
    const fs::path listing = m_root / "tree.rtf";
    ASSERT_EQ(run("listing", {manifest.string(), listing.string(), "--root", "R:\\"}), "");
    const std::vector<std::string> lines = documentLines(listing);
    for (const std::string& name : accepted)
        EXPECT_NE(std::find(lines.begin(), lines.end(), name), lines.end()) << name;
    // The folder whose one entry, a link, is skipped is an empty folder of the count.
    EXPECT_EQ(lines[0], "R:\\\t-------\t1\t0\t0\t0");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "R:\\npc\\only a link\\\t-------\t0\t0\t0\t0"),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "R:\\npc\\\t-------\t1\t5\t5\t5"), lines.end());

#ifndef _WIN32 // Windows names hold neither a backslash nor control characters
    struct Refused {
        std::string name;
        std::string why;
    };
    const Refused refused[] = {
        {"back\\slash.vmt",
         "the name holds a \"\\\", which a manifest reads as a folder separator"},
        {"esc\x1b[2J.vmt", "the name holds control character code 27"},
        {"trailing\\", "the name holds a \"\\\", which a manifest reads as a folder separator"},
    };
    for (const Refused& r : refused) {
        const fs::path bad = m_root / "bad";
        fs::remove_all(bad);
        writeFile(bad / r.name, "x");
        fs::remove(manifest);
        const std::string message = run("scan", {bad.string(), manifest.string()});
        EXPECT_NE(message.find((bad / r.name).string() + ": " + r.why), std::string::npos)
            << message;
        EXPECT_FALSE(fs::exists(manifest)) << r.name;
    }
#endif
}

// Sizes that add up past what a total holds: scan refuses them as listing would, naming the file
// on whose line listing would stop, and writes no manifest; up to the largest total both go on.
TEST_F(ListingCommands, ScanRefusesSizesThatListingWouldNotAddUp)
{
    // Sparse files of 2^63 - 1 bytes take a file system that holds them (tmpfs does, ext4 not).
    const fs::path shm = "/dev/shm";
    std::error_code error;
    if (!fs::is_directory(shm, error))
        GTEST_SKIP() << "no /dev/shm for files of 2^63 - 1 bytes";
    const fs::path tree = shm / ("docgen-sum-" + std::to_string(::getpid()));
    struct Removed {
        fs::path path;
        ~Removed()
        {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    } removed{tree};
    constexpr std::uintmax_t kLargest = 9223372036854775807u; // 2^63 - 1
    struct Case {
        std::vector<std::string> files;
        std::string refused; // the file named, or "" when the manifest is written
    };
    const std::vector<Case> cases = {
        {{"a.vpk", "b.vpk"}, ""}, // 2^64 - 2: the largest total but one
        {{"c.vpk", "a.vpk", "b.vpk"}, "c.vpk"},
    };
    for (const Case& c : cases) {
        fs::remove_all(tree);
        for (const std::string& name : c.files) {
            writeFile(tree / name, "");
            fs::resize_file(tree / name, kLargest, error);
            if (error)
                GTEST_SKIP() << "no sparse file of 2^63 - 1 bytes here: " << error.message();
        }
        const fs::path manifest = m_root / "tree.manifest";
        fs::remove(manifest);
        const std::string message = run("scan", {tree.string(), manifest.string()});
        if (c.refused.empty()) {
            EXPECT_EQ(message, "");
            EXPECT_EQ(run("listing", {manifest.string(), (m_root / "tree.rtf").string()}), "");
            continue;
        }
        EXPECT_EQ(message, (tree / c.refused).string() +
                               ": the sizes add up past 18446744073709551615 bytes, more than a "
                               "total can hold, so no manifest was written");
        EXPECT_FALSE(fs::exists(manifest));
    }
}

// A listing that would pass 1 GiB is refused at the folder whose rows take it there, before
// anything large is made, and the old output stays. The smallest manifest that gets there: new
// paths 250 folders deep, each listed with its whole path in two rows per folder.
TEST_F(ListingCommands, ListingRefusesADocumentPastOneGibNamingTheFolder)
{
    std::string text;
    for (int line = 0; line < 5200; ++line) {
        text += std::to_string(line) + "/";
        for (int depth = 1; depth < 250; ++depth)
            text += "d/";
        text += "f\t1\n";
    }
    const fs::path manifest = m_root / "deep.manifest";
    writeFile(manifest, text);
    const fs::path out = m_root / "out.rtf";
    writeFile(out, "previous listing");
    const std::string message = run("listing", {manifest.string(), out.string()});
    EXPECT_EQ(message.rfind(out.string() + ": \".\\", 0), 0u) << message.substr(0, 300);
    EXPECT_NE(message.find("\"... ("), std::string::npos) << message.substr(0, 300);
    EXPECT_TRUE(message.ends_with(" bytes in all): the listing would pass 1 GiB with the rows of "
                                  "this folder"))
        << message.substr(0, 300);
    EXPECT_EQ(readFile(out), "previous listing");
}

TEST_F(ListingCommands, ScanReportsWhatItCannotReadAndWritesNothing)
{
    const fs::path manifest = m_root / "tree.manifest";
    EXPECT_NE(run("scan", {(m_root / "missing").string(), manifest.string()})
                  .find((m_root / "missing").string()),
              std::string::npos);
    EXPECT_FALSE(fs::exists(manifest));

#ifndef _WIN32 // a Windows name holds no TAB or line break, so a Windows tree has no such name
    // A name that a manifest line cannot hold is reported by its path.
    writeFile(m_root / "named" / "ok.vmt", "1");
    writeFile(m_root / "named" / "tab\there.vmt", "2");
    const std::string named = run("scan", {(m_root / "named").string(), manifest.string()});
    EXPECT_NE(named.find((m_root / "named" / "tab\there.vmt").string() +
                         ": the name holds a TAB or line break"),
              std::string::npos)
        << named;
    EXPECT_FALSE(fs::exists(manifest));
#endif
}

TEST_F(ListingCommands, ScanReportsAFolderItMayNotOpen)
{
    const fs::path manifest = m_root / "tree.manifest";
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no permission bits that keep a folder's owner out of it";
#else
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop the superuser, so no folder is unreadable";
#endif
    const fs::path locked = m_root / "tree" / "locked";
    writeFile(locked / "inside.vmt", "x");
    writeFile(m_root / "tree" / "open.vmt", "y");
    fs::permissions(locked, fs::perms::none);
    const std::string message = run("scan", {(m_root / "tree").string(), manifest.string()});
    EXPECT_NE(message.find("1 entries could not be read"), std::string::npos) << message;
    EXPECT_NE(message.find(locked.string()), std::string::npos) << message;
    EXPECT_FALSE(fs::exists(manifest));
}

TEST_F(ListingCommands, ListingNamesTheManifestLineOfABadEntryAndKeepsTheOldOutput)
{
    struct Case {
        std::string manifest;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"a.vmt\t1\nb.vmt\t-4\n", ":2: the size \"-4\" is not a whole number of bytes"},
        {"a.vmt\tten\n", ":1: the size \"ten\" is not a whole number of bytes"},
        {"x/a.vmt\t1\nx/a.vmt\t2\n", ":2: \"x/a.vmt\" is listed again (first on line 1)"},
        {"x/../../etc/passwd\t1\n",
         ":1: the path \"x/../../etc/passwd\" leaves its folder through \"..\""},
        {"/etc/passwd\t1\n", ":1: the path \"/etc/passwd\" is absolute"},
    };
    const fs::path manifest = m_root / "bad.manifest";
    const fs::path out = m_root / "out.rtf";
    writeFile(out, "previous listing");
    for (const Case& c : cases) {
        writeFile(manifest, c.manifest);
        EXPECT_EQ(run("listing", {manifest.string(), out.string()}), manifest.string() + c.error);
        EXPECT_EQ(readFile(out), "previous listing");
    }
    EXPECT_EQ(entries(m_root), (std::vector<std::string>{"bad.manifest", "out.rtf"}));
}

TEST_F(ListingCommands, PackGivesTheManifestsThatAScanOfTheExtractedFilesGives)
{
    const std::vector<std::vector<StoredFile>> packs = {
        {{"sound/null.wav", std::string(61, 'n')},
         {"sound\\area\\chinatown\\asian_chanting1 distant.wav", std::string(700, 'a')},
         {"sound/area/chinatown/asian_chanting1.wav", std::string(7, 'b')},
         {"sound/usable/vine-stretch.wav", ""}},
        {{"materials/models/character/npc/common/cop/cop_body.vmt", std::string(300, 'v')},
         {"materials/models/character/npc/common/cop/cop_body.tth", std::string(5000, 't')},
         {"materials/models/character/pc/female/tremere/armor0/tremere_female_armor0.ttz",
          std::string(9000, 'z')}},
    };
    std::vector<std::string> args;
    for (std::size_t i = 0; i < packs.size(); ++i) {
        const fs::path pack = m_root / ("pack00" + std::to_string(i) + ".vpk");
        writeFile(pack, makePack(packs[i]));
        args.push_back(pack.string());
        for (const StoredFile& file : packs[i]) {
            std::string path = file.path;
            std::replace(path.begin(), path.end(), '\\', '/');
            writeFile(m_root / "extracted" / ("pack00" + std::to_string(i)) / path, file.data);
        }
    }
    args.push_back((m_root / "manifests").string());
    ASSERT_EQ(run("pack", args), "");
    EXPECT_EQ(entries(m_root / "manifests"),
              (std::vector<std::string>{"pack000.manifest", "pack001.manifest"}));
    for (const std::string name : {"pack000", "pack001"}) {
        const fs::path scanned = m_root / (name + ".scanned");
        ASSERT_EQ(run("scan", {(m_root / "extracted" / name).string(), scanned.string()}), "");
        EXPECT_EQ(readFile(m_root / "manifests" / (name + ".manifest")), readFile(scanned)) << name;
    }
    EXPECT_EQ(
        readFile(m_root / "manifests" / "pack001.manifest"),
        "materials/models/character/npc/common/cop/cop_body.tth\t5000\n"
        "materials/models/character/npc/common/cop/cop_body.vmt\t300\n"
        "materials/models/character/pc/female/tremere/armor0/tremere_female_armor0.ttz\t9000\n");
}

TEST_F(ListingCommands, PackRefusesDamagedPacksAndWritesNoManifest)
{
    const std::string good = makePack({{"sound/a.wav", "0123456789"}, {"sound/b.wav", "xy"}});
    const std::size_t directory = 12;
    const auto patched = [&](std::size_t at, std::uint32_t value) {
        return withU32At(good, at, value);
    };
    struct Case {
        const char* what;
        std::string bytes;
        std::string error; // after the pack's path and ": "
    };
    const std::vector<Case> cases = {
        {"truncated", good.substr(0, 5),
         "the file is cut short, or is not a pack: it has 5 bytes, fewer than the 9 of a pack's "
         "closing count, offset and flag"},
        {"cut inside the directory", good.substr(0, 20) + good.substr(good.size() - 9),
         "the file is cut short, or is not a pack of this kind: it has 29 bytes, but its closing "
         "count and offset claim a directory of 2 entries at byte 12, which needs at least 45 "
         "bytes"},
        {"directory offset past the end", patched(good.size() - 5, 4000),
         "the file is cut short, or is not a pack of this kind: it has 67 bytes, but its closing "
         "count and offset claim a directory of 2 entries at byte 4,000, which needs at least "
         "4,033 bytes"},
        {"data past the end", patched(directory + 4 + 11 + 4, 4000),
         "entry 1 of 2 \"sound/a.wav\": its data (4,000 bytes at offset 0) runs past the end of "
         "the file (67 bytes): the file is cut short, or its directory is damaged"},
    };
    const fs::path manifests = m_root / "manifests";
    fs::create_directories(manifests);
    writeFile(manifests / "pack000.manifest", "kept\t1\n");
    const fs::path fine = m_root / "pack001.vpk";
    writeFile(fine, good);
    for (const Case& c : cases) {
        const fs::path pack = m_root / "pack000.vpk";
        writeFile(pack, c.bytes);
        EXPECT_EQ(run("pack", {fine.string(), pack.string(), manifests.string()}),
                  pack.string() + ": " + c.error)
            << c.what;
        EXPECT_EQ(entries(manifests), std::vector<std::string>{"pack000.manifest"}) << c.what;
        EXPECT_EQ(readFile(manifests / "pack000.manifest"), "kept\t1\n") << c.what;
    }
}

TEST_F(ListingCommands, PackListingBuildsTheDocumentFromOneManifestPerPack)
{
    const fs::path out = m_root / "pack-listing.rtf";
    ASSERT_EQ(run("pack-listing",
                  {(kSourceDir / "documents" / "source" / "pack").string(), out.string()}),
              "");
    const std::vector<std::string> built = documentLines(out);
    const std::vector<std::string> shipped =
        documentLines(kSourceDir / "documents" / "pack-listing.rtf");
    // The same document but for the ten empty lines the shipped one keeps inside its last listing.
    ASSERT_EQ(built.size() + 10, shipped.size());
    std::vector<std::string> withoutThem = shipped;
    std::size_t removed = 0;
    for (std::size_t i = withoutThem.size(); i-- > 5362 - 1;) {
        if (i < 8049 && withoutThem[i].empty()) {
            withoutThem.erase(withoutThem.begin() + static_cast<std::ptrdiff_t>(i));
            ++removed;
        }
    }
    EXPECT_EQ(removed, 10u);
    EXPECT_EQ(built, withoutThem);

    EXPECT_EQ(run("pack-listing", {(m_root / "none").string(), out.string()}),
              (m_root / "none").string() + ": no such folder");
}

// Any set of manifests, of any names: one section per pack, in name order, named by its file.
TEST_F(ListingCommands, PackListingTakesAnyPacksAndNamesEachSectionByItsFile)
{
    const fs::path manifests = m_root / "manifests";
    writeFile(manifests / "zz_mod.manifest", "models/character/x.mdl\t4\n");
    writeFile(manifests / "pack000.manifest", "sound/a.wav\t2\nsound/b.wav\t3\n");
    fs::create_directories(manifests / "empty.manifest.d");
    writeFile(manifests / "Empty.manifest", "");
    const fs::path out = m_root / "pack-listing.rtf";
    ASSERT_EQ(run("pack-listing", {manifests.string(), out.string(), "--root", "G:\\game"}), "");
    const std::vector<std::string> lines = documentLines(out);
    const std::vector<std::string> sections(lines.begin() + 3, lines.end());
    EXPECT_EQ(sections, (std::vector<std::string>{
                            "Empty.vpk filelist",
                            std::string(19, '.'),
                            "",
                            "The pack holds no files",
                            "",
                            "",
                            "pack000.vpk filelist",
                            std::string(21, '.'),
                            "FOLDER\tG:\\game\\\t-------\t1\t0\t0\t0",
                            "FOLDER\tG:\\game\\sound\\\t-------\t0\t2\t5\t5",
                            "FILE\ta.wav",
                            "FILE\tb.wav",
                            "TOTAL\tG:\\game\\sound\\\t-------\t0\t2\t5\t5",
                            "TOTAL\tG:\\game\\\t-------\t1\t2\t5\t5",
                            "",
                            "",
                            "zz_mod.vpk filelist",
                            std::string(20, '.'),
                            "FOLDER\tG:\\game\\\t-------\t1\t0\t0\t0",
                            "FOLDER\tG:\\game\\models\\\t-------\t1\t0\t0\t0",
                            "FOLDER\tG:\\game\\models\\character\\\t-------\t0\t1\t4\t4",
                            "FILE\tx.mdl",
                            "TOTAL\tG:\\game\\models\\character\\\t-------\t0\t1\t4\t4",
                            "TOTAL\tG:\\game\\models\\\t-------\t1\t1\t4\t4",
                            "TOTAL\tG:\\game\\\t-------\t2\t1\t4\t4",
                            "",
                            "",
                            ""}));
}

} // namespace
} // namespace docgen
