#include "documents/PackListing.h"

#include "documents/ListingBuilder.h"
#include "documents/ListingDocuments.h"
#include "documents/ListingNumber.h"

#include <array>
#include <string>
#include <vector>

namespace tvt {

namespace {

constexpr std::string_view kCharacters = "F:\\#tarnwick\\materials\\models\\character\\";

constexpr auto kSections = std::to_array<PackListingSection>({
    {"pack000", "sound", "F:\\#tarnwick\\sound\\"},
    {"pack001", kMaterialsFolder, kCharacters},
    {"pack002", kMaterialsFolder, kCharacters},
    {"pack003", kMaterialsFolder, kCharacters},
    {"pack004", kMaterialsFolder, kCharacters},
    {"pack005", kMaterialsFolder, kCharacters},
    {"pack006", kMaterialsFolder, kCharacters},
    {"pack007", kMaterialsFolder, kCharacters},
});

enum class RuleEnd { Dots, DotsAndTab };

struct SectionFrame {
    std::string_view title;
    RuleEnd ruleEnd;
    std::string_view remark; // empty for a section that lists a folder
    int emptyLinesAfter;
};

// Titles, rules and remarks as the document has always carried them (pack numbers of three
// digits in the first two titles, four after).
constexpr auto kFrames = std::to_array<SectionFrame>({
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
});

constexpr auto kNote = std::to_array<std::string_view>({
    "*Note these packfiles were extracted one by one to define what actually was contained in each VPK.. hope this helps.",
    "Use Character Full for fully extracted Directory Listing, Always assume that vampire is your main working ",
    "directory,When doing a search*",
});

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

namespace {

// A pack's section: its title, its rule, then its rows, or a remark for a pack with no files.
void writePackSection(StoredFormWriter& out, std::string_view fileName, FolderTree::Folder root,
                      const ListingOptions& options)
{
    const std::string title = std::string(fileName) + " filelist";
    out.add(title);
    out.add(std::string(title.size() + 1, '.'));
    if (root.empty()) {
        out.add("");
        out.add("The pack holds no files");
        return;
    }
    try {
        writeListing(out, root, options);
    } catch (const ListingError& error) {
        throw ListingError(std::string(fileName) + ": " + error.what());
    }
}

ListingOptions packRows(std::string_view root)
{
    std::string rootPath(root);
    if (!rootPath.empty() && rootPath.back() != '\\')
        rootPath += '\\';
    return {rootPath, RowLabels::Labelled, {}};
}

void writeNote(StoredFormWriter& out)
{
    for (const std::string_view note : kNote)
        out.add(note);
}

void writeSectionEnd(StoredFormWriter& out, bool last)
{
    for (int n = 0; n < (last ? 3 : 2); ++n)
        out.add("");
}

} // namespace

StoredDocument userPackListing(std::span<const NamedPack> packs, std::string_view root)
{
    const ListingOptions options = packRows(root);
    return storedDocument([&](StoredFormWriter& out) {
        writeNote(out);
        for (std::size_t i = 0; i < packs.size(); ++i) {
            writePackSection(out, packs[i].fileName, packs[i].tree.root(), options);
            writeSectionEnd(out, i + 1 == packs.size());
        }
    });
}

StoredLines userPackSection(std::string_view fileName, FolderTree::Folder root,
                            std::string_view rootPath, BuiltAs as)
{
    const ListingOptions options = packRows(rootPath);
    return storedLines(
        [&](StoredFormWriter& out) { writePackSection(out, fileName, root, options); }, as);
}

StoredDocument userPackListing(std::vector<StoredLines> sections, BuiltAs as)
{
    // Measured in the first run, then written into a buffer of its size in the second, each
    // section let go once it is in: the listing is never held twice.
    bool measured = false;
    return storedDocument(
        [&](StoredFormWriter& out) {
            writeNote(out);
            for (std::size_t i = 0; i < sections.size(); ++i) {
                out.addLines(sections[i]);
                if (measured)
                    sections[i] = StoredLines();
                writeSectionEnd(out, i + 1 == sections.size());
            }
            if (out.size() > kLargestDocument)
                throw ListingError("the packs' sections add up to " +
                                   formatListingNumber(out.size()) + " bytes, past the " +
                                   formatListingNumber(kLargestDocument) +
                                   " bytes a document may hold");
            measured = true;
        },
        as);
}

} // namespace tvt
