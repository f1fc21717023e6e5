#include "documents/PackListing.h"

#include "documents/ListingBuilder.h"

#include <array>
#include <stdexcept>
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
    "*Note these packfiles were extracted one by one to define what actually was contained in "
    "each VPK.. hope this helps.",
    "Use Character Full for fully extracted Directory Listing, Always assume that vampire is your "
    "main working ",
    "directory,When doing a search*",
};

} // namespace

std::span<const PackListingSection> packListingSections() { return kSections; }

DocumentLines buildPackListing(std::span<const DocumentLines> sectionRows)
{
    if (sectionRows.size() != kSections.size())
        throw std::invalid_argument("the pack listing lists " + std::to_string(kSections.size()) +
                                    " packs, not " + std::to_string(sectionRows.size()));
    DocumentLines lines;
    for (const std::string_view note : kNote)
        lines.push_back({std::string(note)});
    std::size_t listed = 0;
    for (const SectionFrame& frame : kFrames) {
        lines.push_back({std::string(frame.title)});
        std::string rule(frame.title.size() + 1, '.');
        if (frame.ruleEnd == RuleEnd::DotsAndTab)
            rule += '\t';
        lines.push_back({rule});
        if (frame.remark.empty()) {
            const DocumentLines& rows = sectionRows[listed++];
            lines.insert(lines.end(), rows.begin(), rows.end());
        } else {
            lines.push_back({""});
            lines.push_back({std::string(frame.remark)});
        }
        for (int n = 0; n < frame.emptyLinesAfter; ++n)
            lines.push_back({""});
    }
    return lines;
}

DocumentLines userPackListing(std::span<const NamedPack> packs, std::string_view root)
{
    DocumentLines lines;
    for (const std::string_view note : kNote)
        lines.push_back({std::string(note)});
    std::string rootPath(root);
    if (!rootPath.empty() && rootPath.back() != '\\')
        rootPath += '\\';
    for (std::size_t i = 0; i < packs.size(); ++i) {
        const std::string title = packs[i].fileName + " filelist";
        lines.push_back({title});
        lines.push_back({std::string(title.size() + 1, '.')});
        if (packs[i].tree.files.empty() && packs[i].tree.folders.empty()) {
            lines.push_back({""});
            lines.push_back({"The pack holds no files"});
        } else {
            const DocumentLines rows =
                buildListing(packs[i].tree, {rootPath, RowLabels::Labelled, {}});
            lines.insert(lines.end(), rows.begin(), rows.end());
        }
        for (int n = 0; n < (i + 1 == packs.size() ? 3 : 2); ++n)
            lines.push_back({""});
    }
    return lines;
}

} // namespace tvt
