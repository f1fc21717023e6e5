// The search over every document: the same hits as the find dialog's engine, in every document,
// counted in all and listed up to a bound, and stopped from outside.
#include "search/AllDocumentsSearch.h"

#include "find/CaseFold.h"
#include "find/FindEngine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace tvt {
namespace {

// Every hit the find dialog finds: FindFrom from each position after the last hit, as repeated
// Find presses step through them, without the wrap-around.
std::vector<std::size_t> findDialogHits(std::u16string_view text, std::u16string_view searchText,
                                        SearchOptions options)
{
    FindFields fields;
    fields.WholeWord = options.WholeWord;
    fields.MatchCase = options.MatchCase;
    fields.SearchText = options.MatchCase == 1 ? std::u16string(searchText) : folded(searchText);
    fields.OwnerText = options.MatchCase == 1 ? std::u16string(text) : folded(text);
    std::vector<std::size_t> hits;
    for (std::int32_t from = 1;;) {
        const std::int32_t hit = FindFrom(fields, from);
        if (hit == 0 || (!hits.empty() && static_cast<std::size_t>(hit - 1) <= hits.back()))
            break;
        hits.push_back(static_cast<std::size_t>(hit - 1));
        from = hit + 1;
    }
    return hits;
}

std::vector<std::size_t> occurrences(std::u16string_view text, std::u16string_view searchText,
                                     SearchOptions options)
{
    std::vector<std::size_t> hits;
    forEachOccurrence(text, searchText, options, 0, [&](std::size_t at) {
        hits.push_back(at);
        return true;
    });
    return hits;
}

struct Case {
    std::u16string text;
    std::u16string searchText;
    SearchOptions options;
};

TEST(AllDocumentsSearchTest, FindsWhatTheFindDialogFinds)
{
    // A run past one block of the scan, so that its skipping is crossed.
    const std::u16string longRun = std::u16string(70, u'x') + u"Cvar" + std::u16string(40, u'y');
    const std::vector<Case> cases = {
        {u"aaaa", u"aa", {}},             // overlapping: 0, 1, 2
        {u"FOG fog Fog", u"fog", {}},     // folded
        {u"FOG fog Fog", u"fog", {0, 1}}, // the case must match
        {u"FOG fog Fog", u"FOG", {0, 1}},
        {u"cvars mycvar cvar_x cvar2 cvar, (cvar) cvar-x cvar", u"cvar", {1, 0}},
        {u"Cvar cvar", u"CVAR", {1, 0}}, // whole word and folded
        {u"a\\b\\c", u"\\", {}},         // a backslash, as paths hold
        {longRun, u"cvar", {}},
        {longRun, u"cvar", {0, 1}},
        {u"\u00c9t\u00e9 \u00e9t\u00e9", u"\u00e9T\u00c9", {}}, // folded past ASCII
        {u"\u212a kelvin k", u"k", {1, 0}}, // a sign that folds to a letter is a word character
        {u"short", u"longer than the text", {}},
        {u"", u"x", {}},
        {std::u16string(100, u'a'), u"aaa", {1, 0}}, // no candidate stands alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.searchText.begin(), c.searchText.end()));
        EXPECT_EQ(occurrences(c.text, c.searchText, c.options),
                  findDialogHits(c.text, c.searchText, c.options));
    }
    EXPECT_EQ(occurrences(u"aaaa", u"aa", {}), (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_TRUE(occurrences(u"anything", u"", {}).empty());
}

SharedText textOf(std::u16string text)
{
    auto shared = std::make_shared<DocumentText>();
    shared->lineStarts = lineStarts(text);
    shared->text = std::move(text);
    return shared;
}

TEST(AllDocumentsSearchTest, CountsEveryHitAndListsTheFirstOnes)
{
    const std::vector<SearchedText> texts = {
        {DocumentId::CharacterListing, textOf(u"tremere\ntremere_f.vmt\n")},
        {DocumentId::ModelListing, textOf(u"no hit here\n")},
        {DocumentId::CvarList, textOf(std::u16string(30, u'\n') + u"TREMERE")},
    };
    const std::atomic<bool> stop{false};
    std::vector<AllDocumentsHits> reports;
    ASSERT_TRUE(searchAllDocuments(
        texts, u"tremere", {}, stop, [&](const AllDocumentsHits& hits) { reports.push_back(hits); },
        2));
    ASSERT_FALSE(reports.empty());
    const AllDocumentsHits& last = reports.back();
    EXPECT_TRUE(last.complete);
    EXPECT_EQ(last.total, 3u);
    EXPECT_EQ(last.listed, 2u);
    ASSERT_EQ(last.documents.size(), 2u); // the document without hits is left out
    EXPECT_EQ(last.documents[0].id, DocumentId::CharacterListing);
    EXPECT_EQ(last.documents[0].count, 2u);
    EXPECT_EQ(last.documents[0].positions, (std::vector<std::int32_t>{0, 8}));
    EXPECT_EQ(last.documents[1].id, DocumentId::CvarList);
    EXPECT_EQ(last.documents[1].count, 1u);
    EXPECT_TRUE(last.documents[1].positions.empty()); // past the listed bound, counted only
    for (std::size_t i = 0; i + 1 < reports.size(); ++i)
        EXPECT_FALSE(reports[i].complete);
}

// The search goes through a long text a stretch at a time: an occurrence across the end of a
// stretch counts once, and so does every one of a run of overlapping ones.
TEST(AllDocumentsSearchTest, CountsEachHitOnceAcrossTheStretchesOfALongText)
{
    constexpr std::size_t kStretch = std::size_t{1} << 20;
    std::u16string text(2 * kStretch + 10, u'x');
    text.replace(kStretch - 1, 2, u"ab");
    text.replace(2 * kStretch - 2, 4, u"aaaa");
    const std::vector<SearchedText> texts = {{DocumentId::PackListing, textOf(text)}};
    const std::atomic<bool> stop{false};
    for (const auto& [searchText, expected] :
         std::vector<std::pair<std::u16string, std::vector<std::int32_t>>>{
             {u"ab", {std::int32_t(kStretch - 1)}},
             {u"aa",
              {std::int32_t(2 * kStretch - 2), std::int32_t(2 * kStretch - 1),
               std::int32_t(2 * kStretch)}}}) {
        AllDocumentsHits last;
        searchAllDocuments(texts, searchText, {}, stop,
                           [&](const AllDocumentsHits& hits) { last = hits; });
        ASSERT_EQ(last.documents.size(), 1u);
        EXPECT_EQ(last.documents[0].positions, expected);
        EXPECT_EQ(last.total, expected.size());
    }
}

TEST(AllDocumentsSearchTest, AStoppedSearchEndsWithoutItsLastReport)
{
    const std::vector<SearchedText> texts = {
        {DocumentId::CvarList, textOf(std::u16string(3'000'000, u'a'))}};
    std::atomic<bool> stop{false};
    bool completed = false;
    std::size_t reports = 0;
    const bool ended = searchAllDocuments(texts, u"a", {}, stop, [&](const AllDocumentsHits& hits) {
        ++reports;
        completed = completed || hits.complete;
        stop = true; // a newer keystroke, as soon as the first screen is out
    });
    EXPECT_FALSE(ended);
    EXPECT_FALSE(completed);
    EXPECT_EQ(reports, 1u);
}

} // namespace
} // namespace tvt
