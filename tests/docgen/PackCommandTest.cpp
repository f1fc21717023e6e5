// docgen pack: a manifest per pack, read straight from its directory; a damaged pack refused.
#include "PackCommand.h"
#include "CommandRun.h"
#include "ScanCommand.h"
#include "ScratchFolder.h"

#include "documents/QuotedField.h"
#include "support/TestPacks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace docgen {
namespace {

namespace fs = std::filesystem;

using tvt::makePack;
using tvt::StoredFile;
using tvt::withU32At;

class PackCommand : public ScratchFolder {
protected:
    PackCommand() : ScratchFolder("docgen-pack-") {}
};

TEST_F(PackCommand, GivesTheManifestsThatAScanOfTheExtractedFilesGives)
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
    ASSERT_EQ(run(packCommand(), args), "");
    EXPECT_EQ(entries(m_root / "manifests"),
              (std::vector<std::string>{"pack000.manifest", "pack001.manifest"}));
    for (const std::string name : {"pack000", "pack001"}) {
        const fs::path scanned = m_root / (name + ".scanned");
        ASSERT_EQ(run(scanCommand(), {(m_root / "extracted" / name).string(), scanned.string()}),
                  "");
        EXPECT_EQ(readFile(m_root / "manifests" / (name + ".manifest")), readFile(scanned)) << name;
    }
    EXPECT_EQ(
        readFile(m_root / "manifests" / "pack001.manifest"),
        "materials/models/character/npc/common/cop/cop_body.tth\t5000\n"
        "materials/models/character/npc/common/cop/cop_body.vmt\t300\n"
        "materials/models/character/pc/female/tremere/armor0/tremere_female_armor0.ttz\t9000\n");
}

TEST_F(PackCommand, RefusesDamagedPacksAndWritesNoManifest)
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
        EXPECT_EQ(run(packCommand(), {fine.string(), pack.string(), manifests.string()}),
                  tvt::shownPath(pack.string()) + ": " + c.error)
            << c.what;
        EXPECT_EQ(entries(manifests), std::vector<std::string>{"pack000.manifest"}) << c.what;
        EXPECT_EQ(readFile(manifests / "pack000.manifest"), "kept\t1\n") << c.what;
    }
}

} // namespace
} // namespace docgen
