// Every copy of a game's files and what a hit's row says: a loose mod over a pack's copy, a copy
// identical to an earlier pack's, a later pack's copy of the same size with other bytes; the
// built-in documents' packs from the pack listing's sections; the user's own console values
// beside the built-in ones.
#include "documents/DocumentIndex.h"

#include "docgen/ScratchFolder.h"
#include "documents/GameDocuments.h"
#include "documents/StoredFormReader.h"
#include "platform/Utf8Path.h"
#include "support/TestPacks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tvt {
namespace {

namespace fs = std::filesystem;
using docgen::writeFile;

// The four paths cover the cases of the tests below: a pack's file with a loose one over it, the
// same bytes in two packs, the same size with other bytes, and a file with a single copy.
constexpr const char* kTremere = "materials/models/character/pc/female/tremere/tremere_f.vmt";
constexpr const char* kCop = "models/character/npc/cop_3.mdl";
constexpr const char* kGuard = "materials/models/character/npc/guard.vmt";
constexpr const char* kOnly = "models/character/npc/only.mdl";

// The parts of a FileCopy the tests compare, with an equality of its own so that whole lists can
// be checked at once. The size is optional because copies known from the built-in documents have
// none.
struct Copy {
    std::string source;
    std::optional<std::uint64_t> size;
    bool wins;
    friend bool operator==(const Copy&, const Copy&) = default;
};
// Keeps the order of the copies, which the tests rely on: packs as they were read, then the loose
// file, with the winner last.
std::vector<Copy> copiesIn(const FileCopies& copies)
{
    std::vector<Copy> out;
    for (const FileCopy& copy : copies.copies)
        out.push_back({copy.source, copy.size, copy.wins});
    return out;
}

// Builds a document's text as the index takes it. readStoredFormText returns its error, so the
// empty string means the form was read; the line starts are worked out afterwards because they are
// offsets into the finished text.
SharedText textOf(std::string_view storedForm)
{
    auto shared = std::make_shared<DocumentText>();
    EXPECT_EQ(readStoredFormText(storedForm, shared->text), "");
    shared->lineStarts = lineStarts(shared->text);
    return shared;
}

// The position of the first occurrence of a text in a document's text.
std::int32_t positionOf(const DocumentText& text, std::u16string_view what, std::size_t from = 0)
{
    // A text that isn't found is recorded as a failure but doesn't stop the test; the search
    // starts at from, so a later occurrence can be reached by passing a position past the earlier
    // one.
    const std::size_t at = text.text.find(what, from);
    EXPECT_NE(at, std::u16string::npos);
    return static_cast<std::int32_t>(at);
}

// Lays out a small game folder anew for each test: two packs and one loose file, with sizes small
// enough to check by hand.
class DocumentIndexTest : public docgen::ScratchFolder {
protected:
    DocumentIndexTest() : ScratchFolder("tvt-document-index-") {}

    void SetUp() override
    {
        // The base goes first, since m_root is used on the next line.
        ScratchFolder::SetUp();
        // Folder names in other scripts: the paths go through as UTF-8 whatever they hold.
        game = m_root / fs::path(u8"Spiel Ärger Игра 游戏");
        // Sizes here are 4, 4 and 5 bytes. The guard has 5 bytes in the other pack too, so its two
        // copies can't be told apart by size and their bytes have to be read.
        writeFile(game / "pack001.vpk",
                  makePack({{kTremere, "AAAA"}, {kCop, "same"}, {kGuard, "12345"}}));
        writeFile(game / "pack002.vpk",
                  makePack({{kCop, "same"}, {kGuard, "54321"}, {kOnly, "x"}}));
        // 3 bytes at a path pack001.vpk holds with 4: the loose file wins, so 3 is the size a
        // listing should give.
        writeFile(game / pathFromUtf8(kTremere), "mod");
    }

    fs::path game;
};

TEST_F(DocumentIndexTest, KnowsEveryCopyAndWhichOneTheGameGets)
{
    const GameFileTree files = readGameFiles(game);
    ASSERT_TRUE(files.copies);
    struct Row {
        const char* path;
        std::vector<Copy> copies;
        CopyComparison comparison;
    };
    // Copies stand in the order read, and the last one wins. A path that no source holds is no
    // error: it gives an empty list and Single, the same comparison as a file with one copy.
    const std::vector<Row> rows = {
        {kTremere, {{"pack001.vpk", 4, false}, {"loose", 3, true}}, CopyComparison::Differs},
        {kCop, {{"pack001.vpk", 4, false}, {"pack002.vpk", 4, true}}, CopyComparison::Identical},
        {kGuard, {{"pack001.vpk", 5, false}, {"pack002.vpk", 5, true}}, CopyComparison::Differs},
        {kOnly, {{"pack002.vpk", 1, true}}, CopyComparison::Single},
        {"models/character/npc/none.mdl", {}, CopyComparison::Single},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        const FileCopies copies = files.copies->copiesOf(row.path);
        EXPECT_EQ(copiesIn(copies), row.copies);
        EXPECT_EQ(copies.comparison, row.comparison);
    }
    // The files with more than one copy; only.mdl has one and stays out. "materials" sorts before
    // "models", and "npc" before "pc", which puts the guard first.
    std::vector<std::string> overridden;
    for (const FileIndex::Override& held : files.copies->overrides())
        overridden.push_back(held.path);
    EXPECT_EQ(overridden, (std::vector<std::string>{kGuard, kTremere, kCop})); // byte order
    // Copies are counted, not paths: three entries in each of two packs make 6, though they name
    // four different files.
    EXPECT_EQ(files.packedFiles, 6u);
    EXPECT_EQ(files.looseFiles, 1u);
}

// What reads the game to write its listings alone reads no copy's bytes: the copies are known,
// how they compare is not.
TEST_F(DocumentIndexTest, CopiesAreComparedOnlyWhenAsked)
{
    // The same folder is read twice, with the comparison as the one difference. cop_3.mdl has
    // equal copies, so Compare has to answer Identical, while Skip must say NotCompared instead of
    // guessing from the equal sizes.
    for (const auto& [comparisons, expected] :
         {std::pair{GameInput::Comparisons::Compare, CopyComparison::Identical},
          std::pair{GameInput::Comparisons::Skip, CopyComparison::NotCompared}}) {
        const GameDocuments read = readGameDocuments({game, std::nullopt, comparisons});
        ASSERT_TRUE(read.copies);
        const FileCopies copies = read.copies->copiesOf(kCop);
        EXPECT_EQ(copies.copies.size(), 2u);
        EXPECT_EQ(copies.comparison, expected);
    }
}

TEST_F(DocumentIndexTest, AHitInTheGamesListingsTellsItsWholePathAndItsCopies)
{
    const GameDocuments read = readGameDocuments({game, std::nullopt});
    // The message reads front() when the check has failed, which is when there is a problem to
    // show.
    ASSERT_TRUE(read.problems.empty()) << read.problems.front().what;
    DocumentIndex::Inputs inputs;
    // The slots of the inputs are indexed by the id's number. Setting own marks the text as the
    // user's game and not the built-in one.
    for (const DocumentId id :
         {DocumentId::CharacterListing, DocumentId::ModelListing, DocumentId::PackListing}) {
        inputs.texts[static_cast<std::size_t>(id)] = textOf(*read.storedForm(id));
        inputs.own[static_cast<std::size_t>(id)] = true;
    }
    inputs.gameCopies = read.copies;
    const DocumentIndex index(inputs);
    // Appended a piece at a time: g++ 12 at -O3 takes a literal before a temporary for an overlap.
    std::u16string root = u"\\";
    root += u"Spiel \u00c4rger \u0418\u0433\u0440\u0430 \u6e38\u620f\\";

    // What a hit should tell, found by the first place its text occurs. pathEnd leaves out the
    // scratch folder's own path, which isn't known beforehand; the game folder's name is checked
    // apart, through root.
    struct Hit {
        DocumentId document;
        std::u16string text; // the hit's first occurrence
        std::u16string pathEnd;
        bool folder;
        std::optional<std::uint64_t> size;
        std::u16string pack;
        std::vector<Copy> copies;
    };
    // Sizes are those of the winning copy: 3 for the loose tremere_f.vmt, not the pack's 4. The
    // folder row gives the sum of its files, 4 for cop_3.mdl and 1 for only.mdl, so the copy in
    // the second pack isn't counted twice. The tab after "npc\" is needed to hit the folder's own
    // row and not a path that runs through it.
    const std::vector<Hit> hits = {
        {DocumentId::CharacterListing,
         u"tremere_f.vmt",
         u"materials\\models\\character\\pc\\female\\tremere\\tremere_f.vmt",
         false,
         3,
         u"",
         {{"pack001.vpk", 4, false}, {"loose", 3, true}}},
        {DocumentId::ModelListing,
         u"cop_3",
         u"models\\character\\npc\\cop_3.mdl",
         false,
         4,
         u"",
         {{"pack001.vpk", 4, false}, {"pack002.vpk", 4, true}}},
        // In the pack listing the row is the copy of its own section's pack.
        {DocumentId::PackListing,
         u"guard.vmt",
         u"materials\\models\\character\\npc\\guard.vmt",
         false,
         5,
         u"pack001.vpk",
         {{"pack001.vpk", 5, false}, {"pack002.vpk", 5, true}}},
        {DocumentId::ModelListing, u"npc\\\t", u"models\\character\\npc\\", true, 5, u"", {}},
    };
    for (const Hit& hit : hits) {
        // Narrowing character by character works because the hit texts are plain ASCII.
        SCOPED_TRACE(std::string(hit.text.begin(), hit.text.end()));
        const DocumentText& text = *inputs.texts[static_cast<std::size_t>(hit.document)];
        const HitDetails details = index.details(hit.document, positionOf(text, hit.text));
        // The details hold one of several kinds of row; a null pointer means the hit wasn't taken
        // for a row of a listing.
        const auto* row = std::get_if<ListingRowDetails>(&details.row);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->wholePath.ends_with(hit.pathEnd));
        EXPECT_NE(row->wholePath.find(root), std::u16string::npos);
        EXPECT_EQ(row->folder, hit.folder);
        EXPECT_FALSE(row->total);
        EXPECT_EQ(row->size, hit.size);
        EXPECT_EQ(row->pack, hit.pack);
        EXPECT_EQ(copiesIn(row->copies), hit.copies);
    }
    // The second row of a folder's path closes it.
    const DocumentText& models = *inputs.texts[static_cast<std::size_t>(DocumentId::ModelListing)];
    // Searching from one past the opening row finds the next row with the same path. The table
    // above expects total to be false for the first of the two, so the pair shows that position
    // alone tells them apart.
    const std::int32_t open = positionOf(models, u"npc\\\t");
    const HitDetails total =
        index.details(DocumentId::ModelListing, positionOf(models, u"npc\\\t", open + 1));
    ASSERT_TRUE(std::holds_alternative<ListingRowDetails>(total.row));
    EXPECT_TRUE(std::get<ListingRowDetails>(total.row).total);
}

// No game is read here and gameCopies is left unset, so what the index knows of copies has to come
// from the two built-in texts.
TEST(DocumentIndexBuiltInTest, ThePackListingsSectionsTellWhichPackHoldsAFile)
{
    DocumentIndex::Inputs inputs;
    for (const DocumentId id : {DocumentId::CharacterListing, DocumentId::PackListing})
        inputs.texts[static_cast<std::size_t>(id)] = builtInDocuments().text(id);
    const DocumentIndex index(inputs);
    const DocumentText& packs = *inputs.texts[static_cast<std::size_t>(DocumentId::PackListing)];
    const DocumentText& characters =
        *inputs.texts[static_cast<std::size_t>(DocumentId::CharacterListing)];

    // The first file of pack001.vpk's section, found again in the character listing.
    const std::int32_t section = positionOf(packs, u"pack001.vpk character extraction list");
    // The search starts at the section's heading so that it can't stop at an earlier section's
    // file; 5 is the length of "FILE" and its tab, which puts the position on the path itself.
    const std::int32_t file = positionOf(packs, u"FILE\t", static_cast<std::size_t>(section)) + 5;
    const HitDetails inPack = index.details(DocumentId::PackListing, file);
    const auto* packRow = std::get_if<ListingRowDetails>(&inPack.row);
    ASSERT_NE(packRow, nullptr);
    EXPECT_EQ(packRow->pack, u"pack001.vpk");
    EXPECT_TRUE(packRow->wholePath.starts_with(u"F:\\#tarnwick\\materials\\models\\character\\"));
    // The two listings were made from different root folders, so just the part below "character\"
    // can be compared between them.
    const std::u16string relative = packRow->wholePath.substr(
        std::u16string_view(u"F:\\#tarnwick\\materials\\models\\character\\").size());

    // The folder's row in the character listing: for a relative path of "a\b.vmt" it ends in "a\"
    // and a tab. With no backslash, rfind gives npos, npos + 1 is 0, and the folder part is empty,
    // as it should be.
    const std::u16string characterRow =
        u"E:\\pc gaming\\TARNWICKREINSTALL\\Dovivuv\\materials\\models\\character\\" +
        relative.substr(0, relative.rfind(u'\\') + 1) + u"\t";
    const std::int32_t folder = positionOf(characters, characterRow);
    const std::u16string name = relative.substr(relative.rfind(u'\\') + 1);
    // The line breaks on both sides make the name match a whole line, and + 1 steps over the first
    // of them. Starting at the folder's row keeps a file of the same name in an earlier folder
    // from being found.
    const HitDetails inListing = index.details(
        DocumentId::CharacterListing,
        positionOf(characters, u"\n" + name + u"\n", static_cast<std::size_t>(folder)) + 1);
    const auto* row = std::get_if<ListingRowDetails>(&inListing.row);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->wholePath.ends_with(relative));
    ASSERT_FALSE(row->copies.copies.empty());
    EXPECT_EQ(row->copies.copies.front().source, "pack001.vpk");
    EXPECT_EQ(row->copies.copies.front().size, std::nullopt); // the documents give no file sizes
    // A later pack may hold the file too, so the winner is looked for at the end of the list and
    // not at pack001.vpk.
    EXPECT_TRUE(row->copies.copies.back().wins);
    // A text line is no row.
    EXPECT_TRUE(
        std::holds_alternative<std::monostate>(index.details(DocumentId::PackListing, 0).row));
}

TEST(DocumentIndexConsoleTest, TheUsersOwnValuesStandBesideTheBuiltInOnes)
{
    const std::u16string own =
        u"sv_gravity                               : 600      : , nf, sv, rep    : World gravity.\n"
        u"sv_cheats                                : 1        : , nf             : Allow cheats\n"
        u"my_own_cvar                              : 3        :                  : \n";
    auto text = std::make_shared<DocumentText>();
    text->text = own;
    text->lineStarts = lineStarts(own);
    // The same document goes in twice, the user's text as the one shown and the built-in one to
    // compare with.
    DocumentIndex::Inputs inputs;
    inputs.texts[static_cast<std::size_t>(DocumentId::CvarList)] = text;
    inputs.own[static_cast<std::size_t>(DocumentId::CvarList)] = true;
    inputs.builtIn[static_cast<std::size_t>(DocumentId::CvarList)] =
        builtInDocuments().text(DocumentId::CvarList);
    const DocumentIndex index(inputs);
    struct Row {
        std::u16string name;
        std::u16string value;
        std::u16string flags;
        std::optional<std::u16string> builtInValue;
        bool notBuiltIn;
    };
    // builtInValue is set where the built-in list has another value, as with 800 against 600. It
    // is empty both for sv_cheats and for my_own_cvar, so notBuiltIn is needed to tell a variable
    // with nothing to report from one the built-in list lacks.
    const std::vector<Row> rows = {
        {u"sv_gravity", u"600", u", nf, sv, rep", u"800", false},
        {u"sv_cheats", u"1", u", nf", std::nullopt, false},
        {u"my_own_cvar", u"3", u"", std::nullopt, true},
    };
    // A hit in a help text, then two in names: the names come first.
    std::vector<std::int32_t> hits = {positionOf(*text, u"World gravity"),
                                      positionOf(*text, u"sv_cheats"),
                                      positionOf(*text, u"my_own")};
    // Kept because putNameHitsFirst reorders the list it is given.
    const std::vector<std::int32_t> found = hits;
    // The result says whether the order changed. Positions 1 and 2 are names and move up with
    // their own order kept; the help text's hit, first in the document, goes last.
    EXPECT_TRUE(index.putNameHitsFirst(DocumentId::CvarList, hits));
    EXPECT_EQ(hits, (std::vector<std::int32_t>{found[1], found[2], found[0]}));
    EXPECT_FALSE(index.putNameHitsFirst(DocumentId::CvarList, hits)) << "already in order";
    // A pack listing has no console rows, so its hits must stay in place even when given the same
    // numbers.
    std::vector<std::int32_t> listing = found;
    EXPECT_FALSE(index.putNameHitsFirst(DocumentId::PackListing, listing));
    EXPECT_EQ(listing, found);
    for (const Row& expected : rows) {
        const HitDetails details =
            index.details(DocumentId::CvarList, positionOf(*text, expected.name));
        const auto* row = std::get_if<ConsoleRowDetails>(&details.row);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->name, expected.name);
        EXPECT_EQ(row->value, expected.value);
        EXPECT_EQ(row->flags, expected.flags);
        EXPECT_EQ(row->builtInValue, expected.builtInValue);
        EXPECT_EQ(row->notBuiltIn, expected.notBuiltIn);
    }
}

} // namespace
} // namespace tvt

namespace tvt {
namespace {

// Thousands of paths, each in a few of the sources in the order they are read: every path keeps
// its copies in that order, the last one the game's, however the sort moves them.
TEST(FileIndexTest, KeepsEachPathsCopiesInTheOrderRead)
{
    FileIndex index;
    const FileIndex::Source first = index.addPack("pack001.vpk");
    const FileIndex::Source second = index.addPack("pack002.vpk");
    constexpr int kPaths = 5000;
    // Numbers without leading zeros make byte order differ from the order of adding: m10.mdl sorts
    // before m2.mdl, so the sort has real work to do.
    const auto pathOf = [](int i) { return "models/character/npc/m" + std::to_string(i) + ".mdl"; };
    // Sources are added one after the other, so a path's copies lie far apart until finish. The
    // size is i plus 0, 1 or 2 by source, which makes a swapped copy visible: path 30 has sizes
    // 30, 31 and 32.
    for (int i = 0; i < kPaths; ++i)
        if (i % 2 == 0)
            index.addCopy(pathOf(i), first, i);
    for (int i = 0; i < kPaths; ++i)
        if (i % 3 == 0)
            index.addCopy(pathOf(i), second, i + 1);
    for (int i = 0; i < kPaths; ++i)
        if (i % 5 == 0)
            index.addCopy(pathOf(i), FileIndex::kLoose, i + 2);
    // The copies are asked for after this call, once everything has been added.
    index.finish();
    for (int i = 0; i < kPaths; ++i) {
        // The same divisions by 2, 3 and 5 rebuild the expected list. Path 30 is in the three
        // sources and the loose copy wins; path 9 is in pack002.vpk alone; path 7 is in none,
        // which is why the winner is set only on a list that isn't empty.
        std::vector<Copy> expected;
        if (i % 2 == 0)
            expected.push_back({"pack001.vpk", std::uint64_t(i), false});
        if (i % 3 == 0)
            expected.push_back({"pack002.vpk", std::uint64_t(i + 1), false});
        if (i % 5 == 0)
            expected.push_back({"loose", std::uint64_t(i + 2), false});
        if (!expected.empty())
            expected.back().wins = true;
        // Stops at the first wrong path, so one fault doesn't fill the output with thousands of
        // failures.
        ASSERT_EQ(copiesIn(index.copiesOf(pathOf(i))), expected) << pathOf(i);
    }
}

} // namespace
} // namespace tvt
