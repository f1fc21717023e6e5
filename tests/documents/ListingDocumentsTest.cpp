// The three shipped listings, read back from the stored form compiled into the program.
#include "ListingRows.h"

#include "documents/DocumentCatalogue.h"
#include "documents/StoredFormReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace tvt {
namespace {

using testing::EmptyRun;
using testing::Labels;
using testing::ListingNumbers;
using testing::ParsedFolder;
using testing::ParsedListing;

// The roots end in a backslash, as folder paths do in the rows, so a subfolder's path is made by
// appending its name and another backslash.
const std::string kModel = "E:\\pc gaming\\TARNWICKREINSTALL\\Dovivuv\\models\\character\\";
const std::string kCharacter =
    "E:\\pc gaming\\TARNWICKREINSTALL\\Dovivuv\\materials\\models\\character\\";
const std::string kSound = "F:\\#tarnwick\\sound\\";
const std::string kPackCharacter = "F:\\#tarnwick\\materials\\models\\character\\";

DocumentLines linesOf(DocumentId id)
{
    // A failed read is reported but does not stop the caller, so the fixtures below still get
    // whatever lines were read and their own checks fail as well.
    const StoredFormReadResult read = readStoredForm(storedForm(id));
    EXPECT_TRUE(read.ok()) << read.error;
    return read.lines;
}

// Builds the text of a folder or total row from plain numbers, without a label. The byte count
// fills the last two columns, so 0, 80 and 702932 end the row with 0, 80, 702,932 and 702,932,
// parted by tabs.
std::string numbersRow(const std::string& path, std::uint64_t d, std::uint64_t f, std::uint64_t s)
{
    const std::string bytes = formatListingNumber(s);
    return path + "\t-------\t" + formatListingNumber(d) + "\t" + formatListingNumber(f) + "\t" +
           bytes + "\t" + bytes;
}

// Counts files by what follows the last dot, dot included, so chunk01.dx80.vtx counts as .vtx.
// Each name must have a dot: without one, rfind gives npos and substr throws.
std::map<std::string, int> extensionCounts(const ParsedListing& listing)
{
    std::map<std::string, int> counts;
    for (const ParsedFolder& folder : listing.folders)
        for (const std::string& file : folder.files)
            ++counts[file.substr(file.rfind('.'))];
    return counts;
}

// Depth counts from the root at 0, so a listing without folders and one with only a root both give
// 0.
int deepest(const ParsedListing& listing)
{
    int depth = 0;
    for (const ParsedFolder& folder : listing.folders)
        depth = std::max(depth, folder.depth);
    return depth;
}

std::vector<std::size_t> backslashLfLines(const DocumentLines& lines)
{
    std::vector<std::size_t> out;
    // Numbers are given from 1, to compare directly with the line numbers the parsed listing
    // holds.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].mark == ParagraphMark::BackslashLf)
            out.push_back(i + 1);
    return out;
}

// The figures of the stored form: RTF bytes, lines, text characters, longest line.
void expectFigures(DocumentId id, std::size_t bytes, std::size_t lines, std::size_t characters,
                   std::size_t longest)
{
    const DocumentLines read = linesOf(id);
    // Only the text of the lines is counted, without paragraph marks or RTF escapes, which is why
    // these figures stay well below the byte count of the stored form.
    std::size_t text = 0, widest = 0;
    for (const DocumentLine& line : read) {
        text += line.text.size();
        widest = std::max(widest, line.text.size());
    }
    EXPECT_EQ(storedForm(id).size(), bytes);
    EXPECT_EQ(read.size(), lines);
    EXPECT_EQ(text, characters);
    EXPECT_EQ(widest, longest);
}

TEST(ListingDocuments, HaveTheSizesOfTheCatalogue)
{
    // The figures pin the shipped documents exactly: a change to a single row alters the byte
    // count here before any of the finer tests is needed to find it.
    expectFigures(DocumentId::CharacterListing, 222343, 5692, 162492, 151);
    expectFigures(DocumentId::ModelListing, 141292, 2282, 106113, 139);
    expectFigures(DocumentId::PackListing, 416456, 8065, 284684, 132);
}

class ModelListing : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so lines has to stand before
    // listing, which is parsed from it. The range given to the parser counts from 1 and includes
    // the last line.
    DocumentLines lines = linesOf(DocumentId::ModelListing);
    ParsedListing listing = testing::parseListing(lines, 1, lines.size(), Labels::Plain);
};

TEST_F(ModelListing, FollowsTheGrammarWithItsCounts)
{
    // Comparing with an empty list instead of testing for emptiness makes a failure print the
    // errors themselves.
    EXPECT_EQ(listing.errors, std::vector<std::string>{});
    ASSERT_EQ(lines.size(), 2282u);
    // The root is one of these folders: its total row says 321, which leaves the root itself out.
    EXPECT_EQ(listing.folders.size(), 322u);
    EXPECT_EQ(listing.fileRows, 1614u);
    // Comparing the whole map also rules out extensions not named here. The counts add up to the
    // file rows: 855 + 427 + 326 + 3 + 2 + 1 = 1614.
    EXPECT_EQ(
        extensionCounts(listing),
        (std::map<std::string, int>{
            {".vtx", 855}, {".mdl", 427}, {".phy", 326}, {".vmt", 3}, {".txt", 2}, {".wc", 1}}));
    EXPECT_EQ(deepest(listing), 5);
    EXPECT_NE(listing.find(kModel + "npc\\common\\raver\\males\\male_raver_3\\"), nullptr);
}

TEST_F(ModelListing, HoldsItsTellingRowsAtTheirLines)
{
    const std::vector<std::pair<std::size_t, std::string>> rows = {
        {1, numbersRow(kModel, 5, 0, 0)},
        {2, numbersRow(kModel + "gibs\\", 0, 80, 702932)},
        {3, "chunk01.dx7_2bone.vtx"},
        {4, "chunk01.dx80.vtx"},
        {5, "chunk01.mdl"},
        {6, "chunk01.phy"},
        {83, numbersRow(kModel + "gibs\\", 0, 80, 702932)},
        {120, numbersRow(kModel + "monster\\dog\\", 2, 0, 0)},
        {133, numbersRow(kModel + "monster\\dog\\", 2, 8, 906453)},
        {134, numbersRow(kModel + "monster\\gargoyle\\", 1, 3, 2291408)},
        {176, numbersRow(kModel + "monster\\gargoyle\\", 1, 39, 3034962)},
        {2281, numbersRow(kModel, 321, 1614, 420601262)},
        {2282, ""},
    };
    for (const auto& [line, text] : rows)
        EXPECT_EQ(lines[line - 1].text, text) << "line " << line;
    const ParsedFolder* dog = listing.find(kModel + "monster\\dog\\");
    ASSERT_NE(dog, nullptr);
    // Two subfolders with 4 files each account for the 8 files in the total row of dog, whose own
    // folder row shows none.
    for (const std::string& name : dog->folders)
        EXPECT_EQ(listing.find(dog->path + name + "\\")->files.size(), 4u);
    // With these 36 files and the 3 in its own folder row, gargoyle reaches the 39 of its total
    // row.
    EXPECT_EQ(listing.find(kModel + "monster\\gargoyle\\gargoyle_gibbs\\")->files.size(), 36u);
}

TEST_F(ModelListing, KeepsItsEmptyLinesAndBackslashMarksWhereTheyStood)
{
    const std::vector<EmptyRun>& runs = listing.emptyRuns;
    ASSERT_EQ(runs.size(), 9u);
    // 16 in a row inside the file list of monster\undead\male\.
    const ParsedFolder* undead = listing.find(kModel + "monster\\undead\\male\\");
    ASSERT_NE(undead, nullptr);
    EXPECT_EQ(runs[0].count, 16u);
    // Finding the rows on both sides of the run among the files of one folder proves that the gap
    // splits a file list and does not merely stand at its edge.
    EXPECT_NE(std::find(undead->files.begin(), undead->files.end(), runs[0].before),
              undead->files.end());
    EXPECT_NE(std::find(undead->files.begin(), undead->files.end(), runs[0].after),
              undead->files.end());
    // Two around hangman3_upper.mdl: the document reads on after the first without joining lines.
    EXPECT_EQ(runs[1].before, "hangman3_upper.dx80.vtx");
    EXPECT_EQ(runs[1].after, "hangman3_upper.mdl");
    EXPECT_EQ(runs[2].before, "hangman3_upper.mdl");
    // Each run has at least one line, so a sum of 2 means one empty line on either side of the
    // file.
    EXPECT_EQ(runs[2].count + runs[1].count, 2u);
    // A run that starts one line below a folder row separates it from whatever the folder holds;
    // the run after female_hunter is measured from its total row instead.
    EXPECT_EQ(runs[3].firstLine,
              listing.find(kModel + "npc\\common\\prostitute\\")->folderLine + 1);
    const ParsedFolder* skinny =
        listing.find(kModel + "npc\\common\\security_guard\\security_guard_skinny\\");
    ASSERT_NE(skinny, nullptr);
    EXPECT_NE(std::find(skinny->files.begin(), skinny->files.end(), runs[4].before),
              skinny->files.end());
    EXPECT_NE(std::find(skinny->files.begin(), skinny->files.end(), runs[4].after),
              skinny->files.end());
    EXPECT_EQ(runs[5].firstLine,
              listing.find(kModel + "npc\\unique\\santa_monica\\")->folderLine + 1);
    EXPECT_EQ(runs[6].firstLine,
              listing.find(kModel + "npc\\unique\\society_of_leopold\\female_hunter\\")->totalLine +
                  1);
    const ParsedFolder* shared = listing.find(kModel + "shared\\female\\");
    EXPECT_NE(std::find(shared->files.begin(), shared->files.end(), runs[7].before),
              shared->files.end());
    EXPECT_NE(std::find(shared->files.begin(), shared->files.end(), runs[7].after),
              shared->files.end());
    EXPECT_EQ(runs[8].firstLine, 2282u);
    std::size_t inside = 0;
    // The bound leaves out the last run, the empty line that ends the document. The other 23 empty
    // lines complete the count: 322 folders with two rows each, 1614 files, 23 and 1 make 2282
    // lines.
    for (std::size_t i = 0; i + 1 < runs.size(); ++i)
        inside += runs[i].count;
    EXPECT_EQ(inside, 23u);
    // The four backslash marks: the row before each of the first two runs and the run's first line.
    EXPECT_EQ(backslashLfLines(lines),
              (std::vector<std::size_t>{runs[0].firstLine - 1, runs[0].firstLine,
                                        runs[1].firstLine - 1, runs[1].firstLine}));
}

TEST_F(ModelListing, FindsTremereFirstInTheGuardianFolderRow)
{
    std::size_t first = 0;
    // The loop ends at the first hit, since first is then no longer 0. If nothing matched it would
    // stay 0, which is no line number, and the comparison at the end would fail.
    for (std::size_t i = 0; i < lines.size() && first == 0; ++i) {
        std::string lower = lines[i].text;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](char c) { return static_cast<char>(std::tolower(c)); });
        if (lower.find("tremere") != std::string::npos)
            first = i + 1;
    }
    const ParsedFolder* guardian =
        listing.find(kModel + "npc\\unique\\santa_monica\\tremere_guardian\\");
    ASSERT_NE(guardian, nullptr);
    EXPECT_EQ(first, guardian->folderLine);
}

// The reader behind these tests sees each kind of fault a listing could have.
TEST_F(ModelListing, TheGrammarCheckCatchesDamagedListings)
{
    struct Damage {
        const char* what;
        std::function<void(DocumentLines&)> apply;
    };
    const std::vector<Damage> damages = {
        {"two files swapped", [](DocumentLines& l) { std::swap(l[2], l[3]); }},
        {"a total that does not add up",
         [](DocumentLines& l) { l[82].text = numbersRow(kModel + "gibs\\", 0, 80, 702933); }},
        {"a number without its comma",
         [](DocumentLines& l) { l[82].text = kModel + "gibs\\\t-------\t0\t80\t702932\t702932"; }},
        {"a missing total row", [](DocumentLines& l) { l.erase(l.begin() + 82); }},
        {"sizes that differ", [](DocumentLines& l) { l[1].text += "1"; }},
    };
    for (const Damage& damage : damages) {
        // Each damage is done to a fresh copy, so a fault found can only come from that one
        // change.
        DocumentLines damaged = lines;
        damage.apply(damaged);
        EXPECT_FALSE(
            testing::parseListing(damaged, 1, damaged.size(), Labels::Plain).errors.empty())
            << damage.what;
    }
}

// The root's rows and those of the folders directly under it.
struct TopRow {
    // Relative to the root given to expectTop; an empty string is the root itself.
    std::string folder;
    // own is compared with the figures of the folder row, total with those of the total row, each
    // in the order folders, files, bytes.
    ListingNumbers own, total;
};

void expectTop(const ParsedListing& listing, const std::string& root,
               const std::vector<TopRow>& rows)
{
    for (const TopRow& row : rows) {
        const ParsedFolder* folder = listing.find(root + row.folder);
        // A missing folder ends only this helper: the rows after it go unchecked, but the calling
        // test carries on.
        ASSERT_NE(folder, nullptr) << row.folder;
        EXPECT_EQ(folder->own, row.own) << row.folder;
        EXPECT_EQ(folder->total, row.total) << row.folder;
    }
}

TEST_F(ModelListing, HasTheTopOfItsTreeAndTheNamedFolders)
{
    // The rows can be checked against each other: the root's 5 own folders and the 0 + 31 + 209 +
    // 74 + 2 below them make 321, and the five file totals add up to 1614.
    expectTop(listing, kModel,
              {{"", {5, 0, 0}, {321, 1614, 420601262}},
               {"gibs\\", {0, 80, 702932}, {0, 80, 702932}},
               {"monster\\", {17, 0, 0}, {31, 225, 39547866}},
               {"npc\\", {2, 0, 0}, {209, 900, 286657520}},
               {"pc\\", {2, 0, 0}, {74, 235, 36746780}},
               {"shared\\", {2, 0, 0}, {2, 174, 56946164}}});
    const std::vector<std::string> clans = {"brujah",   "gangrel", "malkavian", "nosferatu",
                                            "toreador", "tremere", "ventrue"};
    std::vector<std::string> male = clans;
    male.insert(male.begin(), "average_dovivuv_hunter");
    male.push_back("riot_gear_male");
    // Appending leaves riot_gear_male behind ventrue, while the listing has it between nosferatu
    // and toreador, so the list is put in the listing's own order before comparing.
    std::sort(male.begin(), male.end(), NameOrder());
    EXPECT_EQ(listing.find(kModel + "pc\\female\\")->folders, clans);
    EXPECT_EQ(listing.find(kModel + "pc\\male\\")->folders, male);
    EXPECT_EQ(listing.find(kModel + "npc\\")->folders,
              (std::vector<std::string>{"common", "unique"}));
    EXPECT_EQ(
        listing.find(kModel + "npc\\unique\\")->folders,
        (std::vector<std::string>{"chinatown", "downtown", "giovanni_mansion", "hollywood",
                                  "malkavian_mansion", "santa_monica", "society_of_leopold"}));
}

class CharacterListing : public ::testing::Test {
protected:
    DocumentLines lines = linesOf(DocumentId::CharacterListing);
    ParsedListing listing = testing::parseListing(lines, 4, lines.size(), Labels::Plain);
};

TEST_F(CharacterListing, FollowsTheGrammarAfterItsThreeTextLines)
{
    EXPECT_EQ(listing.errors, std::vector<std::string>{});
    // The lines are fully accounted for: 3 of text, two rows for each of 324 folders, 5040 files
    // and the empty last line make 5692.
    ASSERT_EQ(lines.size(), 5692u);
    EXPECT_EQ(lines[0].text, "Character Full List after all Vpk Have Been Extracted");
    EXPECT_EQ(lines[1].text, "*Dovivuv Is your working Directory");
    // The rule under the heading has a fixed length, so one dot more or less fails here.
    EXPECT_EQ(lines[2].text, std::string(55, '.'));
    EXPECT_EQ(listing.folders.size(), 324u);
    EXPECT_EQ(listing.fileRows, 5040u);
    // The .tth and .ttz counts differ by one, so not each file of one kind has a partner of the
    // other; together with .vmt they give the 5040 file rows.
    EXPECT_EQ(extensionCounts(listing),
              (std::map<std::string, int>{{".vmt", 1921}, {".tth", 1560}, {".ttz", 1559}}));
    ASSERT_EQ(listing.emptyRuns.size(), 1u) << "only the last line is empty";
    EXPECT_EQ(listing.emptyRuns[0].firstLine, 5692u);
    EXPECT_TRUE(backslashLfLines(lines).empty());
    EXPECT_EQ(deepest(listing), 5);
    EXPECT_NE(listing.find(kCharacter + "npc\\unique\\giovanni_mansion\\chang_brothers\\chang2\\"),
              nullptr);
}

TEST_F(CharacterListing, HoldsItsTellingRowsAndTheTopOfItsTree)
{
    const std::vector<std::pair<std::size_t, std::string>> rows = {
        {4, numbersRow(kCharacter, 6, 6, 39174)},
        {5, "fortitudeskin.tth"},
        {6, "fortitudeskin.ttz"},
        {7, "fortitudeskin.vmt"},
        {8, "glint.tth"},
        {9, "glint.ttz"},
        {10, "glint.vmt"},
        {11, numbersRow(kCharacter + "eyes\\", 0, 129, 167186)},
        {5691, numbersRow(kCharacter, 323, 5040, 151974711)},
    };
    for (const auto& [line, text] : rows)
        EXPECT_EQ(lines[line - 1].text, text) << "line " << line;
    // Here the root's own files count too: 6 + 129 + 75 + 615 + 3261 + 924 + 30 = 5040.
    expectTop(listing, kCharacter,
              {{"", {6, 6, 39174}, {323, 5040, 151974711}},
               {"eyes\\", {0, 129, 167186}, {0, 129, 167186}},
               {"gibs\\", {0, 75, 1060916}, {0, 75, 1060916}},
               {"monster\\", {17, 0, 0}, {26, 615, 24330958}},
               {"npc\\", {4, 0, 0}, {218, 3261, 109195910}},
               {"pc\\", {2, 0, 0}, {73, 924, 17140472}},
               {"teeth\\", {0, 30, 40095}, {0, 30, 40095}}});
    const std::vector<std::string> clans = {"brujah",   "gangrel", "malkavian", "nosferatu",
                                            "toreador", "tremere", "ventrue"};
    std::vector<std::string> female = clans;
    female.push_back("riotgear");
    // Sorting moves riotgear from the end to its place between nosferatu and toreador. In this
    // listing the extra folder is on the female side, and the male side has the clans alone.
    std::sort(female.begin(), female.end(), NameOrder());
    EXPECT_EQ(listing.find(kCharacter + "pc\\female\\")->folders, female);
    EXPECT_EQ(listing.find(kCharacter + "pc\\male\\")->folders, clans);
    EXPECT_EQ(listing.find(kCharacter + "npc\\")->folders,
              (std::vector<std::string>{"common", "skeleton", "swat", "unique"}));
}

// Where a section of the pack listing stands and what its root's total row says.
struct PackSection {
    std::string title;
    // Counts from 1, as firstRow and lastRow do. The rule is on the next line and the root's
    // folder row on the one after that, so 4 here goes with 6 in firstRow.
    std::size_t titleLine;
    std::string rule;
    std::size_t firstRow, lastRow;
    std::string root;
    // The root's total row, whose folder count leaves out the root.
    ListingNumbers total;
    std::map<std::string, int> types;
    // Names directly under the root; left empty, the comparison is skipped.
    std::vector<std::string> top;
};

class PackListing : public ::testing::Test {
protected:
    DocumentLines lines = linesOf(DocumentId::PackListing);
    // Has to be declared before sections, whose initialisers use it.
    const std::string dots43 = std::string(43, '.');
    const std::vector<PackSection> sections = {
        {"pack000.vpk filelist: mainly sound files",
         4,
         std::string(41, '.'),
         6,
         2097,
         kSound,
         {222, 1646, 209693388},
         {{".wav", 1646}},
         {}},
        {"pack001.vpk character extraction list",
         2099,
         std::string(38, '.'),
         2101,
         2500,
         kPackCharacter,
         {53, 292, 18679218},
         {{".vmt", 124}, {".tth", 84}, {".ttz", 84}},
         {"monster", "npc", "pc"}},
        {"pack0002.vpk character extraction filelist",
         2502,
         dots43,
         2504,
         3156,
         kPackCharacter,
         {72, 507, 18006191},
         {{".vmt", 225}, {".tth", 141}, {".ttz", 141}},
         {"monster", "npc", "pc"}},
        {"pack0003.vpk character extraction filelist",
         3159,
         dots43 + "\t",
         3161,
         3707,
         kPackCharacter,
         {67, 411, 16327316},
         {{".vmt", 175}, {".tth", 118}, {".ttz", 118}},
         {"npc", "pc"}},
        {"pack0004.vpk character extraction filelist",
         3710,
         dots43,
         3712,
         3998,
         kPackCharacter,
         {32, 221, 9803656},
         {{".vmt", 91}, {".tth", 65}, {".ttz", 65}},
         {"monster", "npc"}},
        {"pack0005.vpk character extraction filelist",
         4001,
         dots43,
         4003,
         4762,
         kPackCharacter,
         {74, 610, 24867313},
         {{".vmt", 252}, {".tth", 179}, {".ttz", 179}},
         {"monster", "npc", "pc"}},
        {"pack0006.vpk character extraction filelist",
         4765,
         dots43 + "\t",
         4767,
         5357,
         kPackCharacter,
         {58, 473, 16587402},
         {{".vmt", 201}, {".tth", 136}, {".ttz", 136}},
         {"monster", "npc", "pc"}},
        {"pack0007.vpk character extraction filelist",
         5360,
         dots43,
         5362,
         8049,
         kPackCharacter,
         {196, 2284, 46269621},
         {{".vmt", 801}, {".tth", 742}, {".ttz", 741}},
         {"monster", "npc", "pc"}},
    };
    // Parses the section anew on each call and returns it by value, so a caller that needs
    // pointers into it must keep the result in a variable first.
    ParsedListing section(std::size_t index) const
    {
        return testing::parseListing(lines, sections[index].firstRow, sections[index].lastRow,
                                     Labels::Labelled);
    }
};

TEST_F(PackListing, HasItsNoteTitlesRulesRemarksAndEmptyLines)
{
    ASSERT_EQ(lines.size(), 8065u);
    EXPECT_EQ(
        lines[0].text,
        "*Note these packfiles were extracted one by one to define what actually was contained in each VPK.. hope this helps.");
    EXPECT_EQ(
        lines[1].text,
        "Use Character Full for fully extracted Directory Listing, Always assume that vampire is your main working ");
    EXPECT_EQ(lines[2].text, "directory,When doing a search*");
    // One flag for each line number from 1, with index 0 unused. Lines whose text is checked or
    // that belong to a section's rows are flagged, and the rest must be empty.
    std::vector<bool> framed(lines.size() + 1, false);
    for (const PackSection& s : sections) {
        EXPECT_EQ(lines[s.titleLine - 1].text, s.title);
        EXPECT_EQ(lines[s.titleLine].text, s.rule) << s.title;
        for (std::size_t n = s.firstRow; n <= s.lastRow; ++n)
            framed[n] = true;
    }
    // Packs 8 and 9 have a title, a rule and a remark but no rows, so they are checked as plain
    // lines and are not among the sections.
    const std::vector<std::pair<std::size_t, std::string>> remarks = {
        {8053, "pack0008.vpk character extraction filelist"},
        {8054, dots43},
        {8056, "Seems to be only weapons and scenary"},
        {8059, "pack0009.vpk character extraction filelist"},
        {8060, dots43},
        {8062, "Seems to be only sounds for characters"},
    };
    for (const auto& [line, text] : remarks) {
        EXPECT_EQ(lines[line - 1].text, text);
        framed[line] = true;
    }
    for (std::size_t n = 1; n <= 3; ++n)
        framed[n] = true;
    for (const PackSection& s : sections)
        framed[s.titleLine] = framed[s.titleLine + 1] = true;
    // Every other line is one of the empty lines between sections, around the remarks and at the
    // end.
    for (std::size_t n = 1; n <= lines.size(); ++n)
        if (!framed[n]) {
            EXPECT_EQ(lines[n - 1].text, "") << "line " << n;
        }
    // The joined text is empty only if all three of the last lines are.
    EXPECT_EQ(lines[8062].text + lines[8063].text + lines[8064].text, "");
}

TEST_F(PackListing, EachSectionFollowsTheLabelledGrammarWithItsCounts)
{
    ListingNumbers sum;
    std::size_t folders = 0;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const PackSection& s = sections[i];
        const ParsedListing listing = section(i);
        EXPECT_EQ(listing.errors, std::vector<std::string>{}) << s.title;
        ASSERT_FALSE(listing.folders.empty());
        const ParsedFolder& root = listing.folders.front();
        EXPECT_EQ(root.path, s.root);
        EXPECT_EQ(root.folderLine, s.firstRow);
        EXPECT_EQ(root.totalLine, s.lastRow) << s.title;
        EXPECT_EQ(root.total, s.total) << s.title;
        // The total row does not count the root itself, while the parsed folders include it.
        EXPECT_EQ(listing.folders.size(), s.total.folders + 1);
        EXPECT_EQ(extensionCounts(listing), s.types) << s.title;
        // The sound section gives no names here; its folders are compared in the next test.
        if (!s.top.empty()) {
            EXPECT_EQ(root.folders, s.top) << s.title;
        }
        // Folders are summed from the parsed list, so the 782 include the eight roots, which the
        // total rows would miss.
        folders += listing.folders.size();
        sum.files += root.total.files;
        sum.bytes += root.total.bytes;
    }
    EXPECT_EQ(folders, 782u);
    EXPECT_EQ(sum.files, 6444u);
    EXPECT_EQ(sum.bytes, 360234105u);
}

TEST_F(PackListing, TheSoundSectionHasItsFoldersAndOddNames)
{
    const ParsedListing sound = section(0);
    EXPECT_EQ(
        sound.folders.front().folders,
        (std::vector<std::string>{"area", "character", "cinematic", "dev", "disciplines",
                                  "environmental", "epic", "interesting_places", "interface",
                                  "items", "music", "surfaces", "usable", "weapons", "whispers"}));
    EXPECT_EQ(sound.folders.front().files, std::vector<std::string>{"null.wav"});
    int spaces = 0, doubled = 0, dashes = 0;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        // Looping over a member of the returned listing keeps the whole temporary alive until the
        // loop ends.
        for (const ParsedFolder& folder : section(i).folders) {
            for (const std::string& file : folder.files) {
                // Each comparison adds 1 or 0. These counts cover all sections, not just the sound
                // one.
                spaces += file.find(' ') != std::string::npos;
                // The length test leaves out a file named .wav.wav and nothing more, which has no
                // name before the doubled extension.
                doubled += file.size() > 8 && file.ends_with(".wav.wav");
                dashes += file.find('-') != std::string::npos;
            }
        }
    }
    EXPECT_EQ(spaces, 157);
    EXPECT_EQ(doubled, 10);
    EXPECT_EQ(dashes, 1);
    const ParsedFolder* area = sound.find(kSound + "area\\");
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->folders.size(), 5u);
}

TEST_F(PackListing, HoldsItsTellingRowsAtTheirLines)
{
    const std::string fu = kSound + "area\\chinatown\\fu_syndicate\\";
    const std::vector<std::pair<std::size_t, std::string>> rows = {
        {6, "FOLDER\t" + numbersRow(kSound, 15, 1, 6106)},
        {7, "FILE\tnull.wav"},
        {8, "FOLDER\t" + numbersRow(kSound + "area\\", 5, 0, 0)},
        {9, "FOLDER\t" + numbersRow(kSound + "area\\chinatown\\", 2, 30, 7089914)},
        {10, "FILE\tasian_chimes1.wav"},
        {40, "FOLDER\t" + numbersRow(fu, 0, 4, 177990)},
        {45, "TOTAL\t" + numbersRow(fu, 0, 4, 177990)},
        {47, "FILE\tasian_chanting1 distant.wav"},
        {48, "FILE\tasian_chanting1.wav"},
        {2097, "TOTAL\t" + numbersRow(kSound, 222, 1646, 209693388)},
        {2101, "FOLDER\t" + numbersRow(kPackCharacter, 3, 0, 0)},
        {2500, "TOTAL\t" + numbersRow(kPackCharacter, 53, 292, 18679218)},
        {8049, "TOTAL\t" + numbersRow(kPackCharacter, 196, 2284, 46269621)},
    };
    for (const auto& [line, text] : rows)
        EXPECT_EQ(lines[line - 1].text, text) << "line " << line;
}

TEST_F(PackListing, TheLastListingKeepsItsEmptyLinesAndBackslashMarks)
{
    const ParsedListing last = section(7);
    // Returns a copy of the file names, so the result stays usable apart from the parsed listing.
    const auto filesOf = [&](const std::string& folder) {
        return last.find(kPackCharacter + folder)->files;
    };
    const std::vector<EmptyRun>& runs = last.emptyRuns;
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].count, 6u);
    EXPECT_EQ(runs[0].before, "FILE\tnewscasterheadsmall.vmt");
    EXPECT_EQ(filesOf("npc\\common\\newscaster\\").back(), "newscasterheadsmall.vmt");
    struct Place {
        std::string folder;
        bool atTheEnd;
    };
    const std::vector<Place> places = {{"npc\\unique\\chinatown\\tseng\\", false},
                                       {"npc\\unique\\downtown\\junky_girl\\", true},
                                       {"npc\\unique\\society_of_leopold\\female_hunter\\", true},
                                       {"pc\\female\\nosferatu\\armor0\\", false}};
    for (std::size_t i = 0; i < places.size(); ++i) {
        // The first run was checked above, so place i goes with run i + 1.
        const EmptyRun& run = runs[i + 1];
        const std::vector<std::string> files = filesOf(places[i].folder);
        EXPECT_EQ(run.count, 1u);
        // In a labelled listing the row before a run starts with FILE and a tab; these 5
        // characters are cut off to leave the bare file name.
        const std::string before = run.before.substr(5);
        const auto at = std::find(files.begin(), files.end(), before);
        ASSERT_NE(at, files.end()) << places[i].folder;
        // The row is the folder's last file exactly when the next position is the end. The check
        // before it matters, because stepping past the end iterator is not allowed.
        EXPECT_EQ(at + 1 == files.end(), places[i].atTheEnd) << places[i].folder;
    }
    // Only the run of six has backslash marks, on the row before it and on its first line; the
    // four single empty lines have none.
    EXPECT_EQ(backslashLfLines(lines),
              (std::vector<std::size_t>{runs[0].firstLine - 1, runs[0].firstLine}));
}

// Each pack's character folders and files are those of the character listing, by path.
TEST_F(PackListing, ItsCharacterFilesAreFilesOfTheCharacterListing)
{
    const DocumentLines characterLines = linesOf(DocumentId::CharacterListing);
    const ParsedListing character =
        testing::parseListing(characterLines, 4, characterLines.size(), Labels::Plain);
    std::size_t inPacks = 0;
    // Starts at 1 because section 0 lists sounds, which lie under another root.
    for (std::size_t i = 1; i < sections.size(); ++i) {
        for (const ParsedFolder& folder : section(i).folders) {
            // Cutting off the pack root leaves a path that can be put under the character root:
            // for the root folder itself it is empty and finds the other root.
            const std::string below = folder.path.substr(kPackCharacter.size());
            const ParsedFolder* same = character.find(kCharacter + below);
            ASSERT_NE(same, nullptr) << folder.path;
            for (const std::string& file : folder.files) {
                // The search relies on the files being sorted by NameOrder, the order in which the
                // listing has them.
                EXPECT_TRUE(
                    std::binary_search(same->files.begin(), same->files.end(), file, NameOrder()))
                    << folder.path << file;
                ++inPacks;
            }
        }
    }
    // All files of the eight sections without the sounds: 6444 - 1646 = 4798. A file that occurs
    // in several packs counts once for each.
    EXPECT_EQ(inPacks, 4798u);
}

} // namespace
} // namespace tvt
