#include "documents/PackListing.h"

#include "documents/ListingBuilder.h"

#include <array>
#include <string>

namespace tvt {

namespace {

constexpr std::string_view kCharacters = "F:\\#tarnwick\\materials\\models\\character\\";

constexpr std::array<PackListingSection, 8> kSections = {{
    {"pack000", "sound", "F:\\#tarnwick\\sound\\"},
    {"pack001", "materials/models/character", kCharacters},
    {"pack002", "materials/models/character", kCharacters},
    {"pack003", "materials/models/character", kCharacters},
    {"pack004", "materials/models/character", kCharacters},
    {"pack005", "materials/models/character", kCharacters},
    {"pack006", "materials/models/character", kCharacters},
    {"pack007", "materials/models/character", kCharacters},
}};

enum class RuleEnd { Dots, DotsAndTab };

struct SectionFrame {
    std::string_view title;
    RuleEnd ruleEnd;
    std::string_view remark; // empty for a section that lists a folder
    int emptyLinesAfter;
};

// Titles, rules and remarks as the document has always carried them (pack numbers of three
// digits in the first two titles, four after).
constexpr std::array<SectionFrame, 10> kFrames = {{
    {"pack000.vpk filelist: mainly sound files", RuleEnd::Dots, {}, 1},
    {"pack001.vpk character extraction list", RuleEnd::Dots, {}, 1},
    {"pack0002.vpk character extraction filelist", RuleEnd::Dots, {}, 2},
    {"pack0003.vpk character extraction filelist", RuleEnd::DotsAndTab, {}, 2},
    {"pack0004.vpk character extraction filelist", RuleEnd::Dots, {}, 2},
    {"pack0005.vpk character extraction filelist", RuleEnd::Dots, {}, 2},
    {"pack0006.vpk character extraction filelist", RuleEnd::DotsAndTab, {}, 2},
    {"pack0007.vpk character extraction filelist", RuleEnd::Dots, {}, 3},
    {"pack0008.vpk character extraction filelist", RuleEnd::Dots,
     "Seems to be only weapons and scenary", 2},
    {"pack0009.vpk character extraction filelist", RuleEnd::Dots,
     "Seems to be only sounds for characters", 3},
}};

constexpr std::array<std::string_view, 3> kNote = {
    "*Note these packfiles were extracted one by one to define what actually was contained in each VPK.. hope this helps.",
    "Use Character Full for fully extracted Directory Listing, Always assume that vampire is your main working ",
    "directory,When doing a search*",
};

} // namespace

std::span<const PackListingSection> packListingSections() { return kSections; }

void writePackListing(StoredFormWriter& out,
                      const std::function<void(std::size_t section)>& writeRows)
{
    for (const std::string_view note : kNote)
        out.add(note);
    std::size_t listed = 0;
    for (const SectionFrame& frame : kFrames) {
        out.add(frame.title);
        std::string rule(frame.title.size() + 1, '.');
        if (frame.ruleEnd == RuleEnd::DotsAndTab)
            rule += '\t';
        out.add(rule);
        if (frame.remark.empty()) {
            writeRows(listed++);
        } else {
            out.add("");
            out.add(frame.remark);
        }
        for (int n = 0; n < frame.emptyLinesAfter; ++n)
            out.add("");
    }
}

StoredDocument userPackListing(std::span<const NamedPack> packs, std::string_view root)
{
    std::string rootPath(root);
    if (!rootPath.empty() && rootPath.back() != '\\')
        rootPath += '\\';
    const ListingOptions options{rootPath, RowLabels::Labelled, {}};
    return storedDocument([&](StoredFormWriter& out) {
        for (const std::string_view note : kNote)
            out.add(note);
        for (std::size_t i = 0; i < packs.size(); ++i) {
            const std::string title = packs[i].fileName + " filelist";
            out.add(title);
            out.add(std::string(title.size() + 1, '.'));
            if (packs[i].tree.root().empty()) {
                out.add("");
                out.add("The pack holds no files");
            } else {
                try {
                    writeListing(out, packs[i].tree.root(), options);
                } catch (const ListingError& error) {
                    throw ListingError(packs[i].fileName + ": " + error.what());
                }
            }
            for (int n = 0; n < (i + 1 == packs.size() ? 3 : 2); ++n)
                out.add("");
        }
    });
}

} // namespace tvt
