#include "find/FindEngine.h"

#include "core/ApplicationInfo.h"
#include "find/CaseFold.h"
#include "find/FakeTextView.h"
#include "support/FakeMessageBoxService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <clocale>
#include <string>
#include <utility>
#include <vector>

namespace tvt {
namespace {

// Fills the members directly, so the texts are searched just as the case spells them, without
// folding. The defaults mean whole word off and no earlier hit.
FindFields fields(std::u16string ownerText, std::u16string searchText, std::int16_t wholeWord = 0,
                  std::int32_t lastPos = 0)
{
    FindFields f;
    f.OwnerText = std::move(ownerText);
    f.SearchText = std::move(searchText);
    f.WholeWord = wholeWord;
    f.LastPos = lastPos;
    return f;
}

// The two ways a search holds the text, which find the same hits: a copy already folded,
// compared as written (as the find dialog once held the viewer's text), and the viewer's text
// where it lies, written with capitals and folded as it is compared.
enum class Holding { FoldedCopy, InPlace };
constexpr Holding kHoldings[] = {Holding::FoldedCopy, Holding::InPlace};

const char* holdingName(Holding holding)
{
    return holding == Holding::FoldedCopy ? "a folded copy" : "in place";
}

struct HeldText {
    std::u16string chars;
    TextCase textCase;
    FindText text() const { return {chars, textCase}; }
};

// The folded text as the holding keeps it: in place, every other letter a to z is a capital.
HeldText held(std::u16string_view foldedText, Holding holding)
{
    HeldText h{std::u16string(foldedText), TextCase::AsWritten};
    if (holding == Holding::InPlace) {
        h.textCase = TextCase::Folded;
        for (std::size_t i = 0; i < h.chars.size(); i += 2)
            if (h.chars[i] >= u'a' && h.chars[i] <= u'z')
                h.chars[i] = static_cast<char16_t>(h.chars[i] - 32);
    }
    return h;
}

TEST(WordCharacter, FollowsTheBitFiveRuleOverSevenBitAsciiOnly)
{
    std::vector<char16_t> words;
    for (char16_t c = 0; c < 0x80; ++c)
        if (isWordCharacter(c))
            words.push_back(c);
    std::u16string expected;
    // Code 16 with bit 5 set is 48, '0', and 25 gives 57, '9'. Code 26 would give 58, ':', so the
    // run stops before it.
    for (char16_t c = 16; c <= 25; ++c) // bit 5 makes them '0' to '9'
        expected += c;
    expected += u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
    // '_' is 95, and 95 with bit 5 set is 127, so DEL passes together with the underscore.
    expected += char16_t{127};
    EXPECT_EQ(std::u16string(words.begin(), words.end()), expected);

    // Cutting these to seven bits would let some of them in: 0x00E9 would become 0x69, 'i', and
    // 0x00FF would become DEL. The range has to be checked on the full value.
    for (char16_t c :
         {u'\u00e9', u'\u00c0', u'\u03b1', u'\u0416', u'\u00ff', u'\uff21', char16_t{0xD83D}})
        EXPECT_FALSE(isWordCharacter(c)) << int(c);
}

struct SearchCase {
    const char* name;
    std::u16string ownerText; // folded
    std::u16string searchText;
    std::int16_t wholeWord;
    std::int32_t lastPos;
    std::vector<std::int32_t> hits; // one press of Find each; 0: the message
};

using Command = void (*)(FindFields&, FindText, TextView&, MessageBoxService&);

// Presses the command once for each expected hit, with the text held each way.
void expectHits(const SearchCase& c, Command command)
{
    for (const Holding holding : kHoldings) {
        SCOPED_TRACE(holdingName(holding));
        const HeldText text = held(c.ownerText, holding);
        FindFields f = fields({}, c.searchText, c.wholeWord, c.lastPos);
        FakeTextView view(text.chars);
        view.select(3, 0);
        FakeMessageBoxService messages;

        std::vector<std::int32_t> hits;
        std::size_t messagesBefore = 0;
        for (std::size_t press = 0; press < c.hits.size(); ++press) {
            const std::int32_t lastPos = f.LastPos;
            const auto selStart = view.selStart;
            const auto selLength = view.selLength;
            command(f, text.text(), view, messages);
            if (messages.shown.size() > messagesBefore) {
                hits.push_back(0);
                messagesBefore = messages.shown.size();
                // Nothing else changes.
                EXPECT_EQ(f.LastPos, lastPos) << c.name;
                EXPECT_EQ(view.selStart, selStart) << c.name;
                EXPECT_EQ(view.selLength, selLength) << c.name;
            } else {
                hits.push_back(f.LastPos);
                EXPECT_EQ(view.selStart, f.LastPos - 1) << c.name;
                EXPECT_EQ(view.selLength, static_cast<std::int32_t>(c.searchText.size())) << c.name;
            }
        }
        EXPECT_EQ(hits, c.hits) << c.name;
        for (const auto& shown : messages.shown) {
            EXPECT_EQ(shown.text, u"Your Search Has Returned 0 Results");
            EXPECT_EQ(shown.title, u"TarnwickVelmoraTool ");
        }
    }
}

std::string caseName(const ::testing::TestParamInfo<SearchCase>& param)
{
    std::string name = param.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
}

class FindCommand : public ::testing::TestWithParam<SearchCase> {};

TEST_P(FindCommand, SelectsEachHitInTurnOrReportsNone)
{
    expectHits(GetParam(), static_cast<Command>(FindNext));
}

// "cvar" starts at 1, 9, 14, 21, 27, 34, 40 and 47. The first four touch a letter, an underscore
// or a digit; the last four touch only punctuation, spaces or an end of the text.
const std::u16string kCvars = u"cvars mycvar cvar_x cvar2 cvar, (cvar) cvar-x cvar";

INSTANTIATE_TEST_SUITE_P(
    Cases, FindCommand,
    ::testing::Values(
        SearchCase{"occurrences overlap", u"aaaa", u"aa", 0, 0, {1, 2, 3, 1, 2}},
        SearchCase{"one occurrence is found again and again",
                   u"the fog rolls in",
                   u"fog",
                   0,
                   0,
                   {5, 5, 5}},
        SearchCase{"no occurrence at all", u"the fog rolls in", u"mist", 0, 0, {0, 0}},
        SearchCase{
            "the next hit lies after the last position", u"ab ab ab", u"ab", 0, 4, {7, 1, 4}},
        SearchCase{
            "a last position past the end starts again at 1", u"ab ab", u"ab", 0, 99, {1, 4}},
        SearchCase{"the caret at the start finds position 1 only by wrapping",
                   u"ab ab ab",
                   u"ab",
                   0,
                   1,
                   {4, 7, 1}},
        SearchCase{"whole word off finds cvar inside words",
                   kCvars,
                   u"cvar",
                   0,
                   0,
                   {1, 9, 14, 21, 27, 34, 40, 47, 1}},
        SearchCase{"whole word rejects cvars, mycvar, cvar_x and cvar2",
                   kCvars,
                   u"cvar",
                   1,
                   0,
                   {27, 34, 40, 47, 27}},
        SearchCase{"whole word at the very beginning", u"cvar x", u"cvar", 1, 0, {1, 1}},
        SearchCase{"one letter whose last candidate fails wraps to the start",
                   u"a ba",
                   u"a",
                   1,
                   1,
                   {1, 1}},
        SearchCase{"one letter never standing alone", u"ba ab bab", u"a", 1, 0, {0}},
        SearchCase{"the empty search text walks one character a press",
                   u"abc",
                   u"",
                   0,
                   0,
                   {1, 2, 3, 1, 2}},
        SearchCase{"the empty search text with whole word needs boundaries on both sides",
                   u"a  b",
                   u"",
                   1,
                   0,
                   {3, 3}},
        SearchCase{"an empty document", u"", u"x", 0, 0, {0}},
        SearchCase{"an empty document and an empty search text", u"", u"", 0, 0, {0}},
        SearchCase{"a search text longer than the document", u"ab", u"abc", 0, 0, {0}},
        SearchCase{"control codes 16 to 25 and DEL are word characters",
                   u"\x10x \x19x x\x7f x\x1a x",
                   u"x",
                   1,
                   0,
                   {10, 13, 10}},
        SearchCase{"characters beyond ASCII are boundaries", u"\u00e9x\u00e9", u"x", 1, 0, {2}}),
    caseName);

// The cases of FindCommand mirrored: each press goes one occurrence back, and the wrap-around goes
// to the end.
class FindBackCommand : public ::testing::TestWithParam<SearchCase> {};

TEST_P(FindBackCommand, SelectsEachPreviousHitInTurnOrReportsNone)
{
    expectHits(GetParam(), static_cast<Command>(FindBack));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindBackCommand,
    ::testing::Values(
        SearchCase{"occurrences overlap", u"aaaa", u"aa", 0, 5, {3, 2, 1, 3, 2}},
        SearchCase{"one occurrence is found again and again",
                   u"the fog rolls in",
                   u"fog",
                   0,
                   0,
                   {5, 5, 5}},
        SearchCase{"no occurrence at all", u"the fog rolls in", u"mist", 0, 0, {0, 0}},
        SearchCase{
            "the previous hit lies before the last position", u"ab ab ab", u"ab", 0, 4, {1, 7, 4}},
        SearchCase{
            "a last position past the end searches the whole text", u"ab ab", u"ab", 0, 99, {4, 1}},
        SearchCase{"the hit at the last position is found again only by wrapping",
                   u"ab ab ab",
                   u"ab",
                   0,
                   7,
                   {4, 1, 7}},
        SearchCase{"from the start the search wraps to the end", u"ab ab ab", u"ab", 0, 1, {7, 4}},
        SearchCase{"whole word off finds cvar inside words",
                   kCvars,
                   u"cvar",
                   0,
                   0,
                   {47, 40, 34, 27, 21, 14, 9, 1, 47}},
        SearchCase{"whole word rejects cvars, mycvar, cvar_x and cvar2",
                   kCvars,
                   u"cvar",
                   1,
                   0,
                   {47, 40, 34, 27, 47}},
        SearchCase{"whole word at the very end", u"x cvar", u"cvar", 1, 0, {3, 3}},
        SearchCase{
            "one letter whose first candidate fails wraps to the end", u"ba a", u"a", 1, 4, {4, 4}},
        SearchCase{"one letter never standing alone", u"ba ab bab", u"a", 1, 0, {0}},
        SearchCase{"the empty search text walks back one character a press",
                   u"abc",
                   u"",
                   0,
                   0,
                   {3, 2, 1, 3, 2}},
        SearchCase{"the empty search text with whole word needs boundaries on both sides",
                   u"a  b",
                   u"",
                   1,
                   0,
                   {3, 3}},
        SearchCase{"an empty document", u"", u"x", 0, 0, {0}},
        SearchCase{"an empty document and an empty search text", u"", u"", 0, 0, {0}},
        SearchCase{"a search text longer than the document", u"ab", u"abc", 0, 0, {0}},
        SearchCase{"control codes 16 to 25 and DEL are word characters",
                   u"\x10x \x19x x\x7f x\x1a x",
                   u"x",
                   1,
                   0,
                   {13, 10, 13}},
        SearchCase{"characters beyond ASCII are boundaries", u"\u00e9x\u00e9", u"x", 1, 0, {2}}),
    caseName);

TEST(FindFrom, ReturnsPositionsFromOneOrZero)
{
    // "one" stands at 1 and 9 in a text of 11 characters, so 11 is the last start that is taken as
    // given.
    const FindFields f = fields(u"one two one", u"one");
    EXPECT_EQ(FindFrom(f, 1), 1);
    EXPECT_EQ(FindFrom(f, 2), 9);
    EXPECT_EQ(FindFrom(f, 9), 9);
    EXPECT_EQ(FindFrom(f, 10), 0); // the first pass only: no wrap-around inside FindFrom
    EXPECT_EQ(FindFrom(f, 12), 1); // past the end begins again at 1
    EXPECT_EQ(FindFrom(f, INT_MAX), 1);
    // Positions before the first character are bad input; they count as 1.
    EXPECT_EQ(FindFrom(f, 0), 1);
    EXPECT_EQ(FindFrom(f, INT_MIN), 1);

    // Empty text matches wherever the scan starts, up to the last character, here 3. Start 4 is
    // past the end and becomes 1.
    const FindFields empty = fields(u"abc", u"");
    EXPECT_EQ(FindFrom(empty, 3), 3);
    EXPECT_EQ(FindFrom(empty, 4), 1);
}

TEST(FindBackFrom, ReturnsPositionsFromOneOrZero)
{
    const FindFields f = fields(u"one two one", u"one");
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {12, 9},              // one past the end: the whole text
        {10, 9},              // the hit may end after before; it begins before it
        {9, 1},               // strictly before: not the one at 9
        {2, 1},       {1, 0}, // nothing lies before 1: no wrap-around inside FindBackFrom
        {INT_MAX, 9},         // far past the end is the whole text too
        {0, 0}, // positions before the first character are bad input: nothing before them
        {INT_MIN, 0},
    };
    for (const auto& [before, hit] : cases)
        EXPECT_EQ(FindBackFrom(f, before), hit) << before;

    const FindFields empty = fields(u"abc", u"");
    EXPECT_EQ(FindBackFrom(empty, 4), 3) << "not at 4, past the end";
    EXPECT_EQ(FindBackFrom(empty, 3), 2);
    EXPECT_EQ(FindBackFrom(empty, 1), 0);
}

TEST(FindFrom, ComparesTheTextInItsCaseAndTheSearchTextAsHeld)
{
    struct Case {
        std::u16string_view text;
        TextCase textCase;
        std::u16string searchText;
        std::int32_t hit;
    };
    const Case cases[] = {
        {u"Fog fog", TextCase::AsWritten, u"fog", 5},
        {u"fog Fog", TextCase::AsWritten, u"Fog", 5},
        {u"Fog fog", TextCase::Folded, u"fog", 1},
        {u"fOG", TextCase::Folded, u"fog", 1},
        // The search text is held folded beside a folded text: a capital in it never matches.
        {u"Fog fog", TextCase::Folded, u"Fog", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindFrom(fields({}, c.searchText), FindText{c.text, c.textCase}, 1), c.hit)
            << std::string(c.text.begin(), c.text.end());
}

// The scan passes over blocks of characters that cannot hold the search text; a character past
// ASCII may fold into it, so it is never passed over, wherever it stands in a block and whether
// it would be the search text's first character or its last.
TEST(FindFrom, FindsACharacterThatFoldsIntoAsciiWhereverItStands)
{
    const char* previous = std::setlocale(LC_CTYPE, nullptr);
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_CTYPE, "C.UTF-8") || foldCase(u'\u212a') != u'k') {
        std::setlocale(LC_CTYPE, saved.c_str());
        GTEST_SKIP() << "no locale that folds the Kelvin sign here";
    }
    for (std::size_t at = 1; at < 100; ++at) {
        std::u16string text(101, u'x');
        text[at] = u'\u212a'; // KELVIN SIGN, which folds to k
        for (const auto& [searchText, hit] : {std::pair<std::u16string, std::size_t>{u"k", at},
                                              {u"kx", at},
                                              {u"xk", at - 1},
                                              {u"xxk", at - 2}}) {
            if (hit > at)
                continue; // "xxk" with the sign at 1
            const FindFields f = fields({}, searchText);
            EXPECT_EQ(FindFrom(f, FindText{text, TextCase::Folded}, 1),
                      static_cast<std::int32_t>(hit) + 1)
                << "at " << at << ", " << std::string(searchText.begin(), searchText.end());
            EXPECT_EQ(FindBackFrom(f, FindText{text, TextCase::Folded}, INT_MAX),
                      static_cast<std::int32_t>(hit) + 1)
                << "at " << at << ", " << std::string(searchText.begin(), searchText.end());
        }
    }
    std::setlocale(LC_CTYPE, saved.c_str());
}

// The rule written out plainly over std::u16string_view::find, against which the engine's
// block-wise scan is checked.
std::int32_t referenceFindFrom(const FindFields& f, std::int32_t start)
{
    const std::u16string_view text = f.OwnerText;
    const auto n = static_cast<std::int32_t>(f.SearchText.size());
    const auto m = static_cast<std::int32_t>(text.size());
    // An empty document makes m 0; start then becomes 1, the loop is never entered and the result
    // is 0.
    if (start > m || start < 1)
        start = 1;
    while (start <= m) {
        const std::size_t found = text.find(f.SearchText, static_cast<std::size_t>(start - 1));
        const std::int32_t p = found == std::u16string_view::npos ? 0 : std::int32_t(found) + 1;
        // Only the value 1 turns whole word on. Without a further occurrence there is nothing left
        // to test, so 0 is final in both modes.
        if (f.WholeWord != 1 || p == 0)
            return p;
        // The neighbour before position p is at p - 1, index p - 2. For "cvar" at 9 in "cvars
        // mycvar" that is index 7, the 'y', so the hit is rejected.
        const bool before = p - 1 >= 1 && isWordCharacter(text[std::size_t(p - 2)]);
        const bool after = p + n <= m && isWordCharacter(text[std::size_t(p + n - 1)]);
        if (!before && !after)
            return p;
        // Goes on by one character and not by the length of the hit, since the next whole hit may
        // overlap the rejected one: "a a" in "ba a a" fails at 2 but holds at 4.
        start = p + 1;
    }
    return 0;
}

// One press of the command from lastPos: the hit, or 0 for the message.
std::int32_t press(Command command, FindFields f, FindText text, std::int32_t lastPos)
{
    FakeTextView view;
    FakeMessageBoxService messages;
    f.LastPos = lastPos;
    command(f, text, view, messages);
    return messages.shown.empty() ? f.LastPos : 0;
}

TEST(FindFrom, AgreesWithTheRuleOverLongTextsAndEveryStart)
{
    // Few characters, so that hits are dense and fall on every place in the scan's blocks.
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    const std::u16string alphabet = u"ab _";
    for (int round = 0; round < 40; ++round) {
        std::u16string text(static_cast<std::size_t>(next() % 200), u' ');
        for (char16_t& c : text)
            c = alphabet[next() % (round % 2 == 0 ? 2 : alphabet.size())];
        std::u16string searchText(static_cast<std::size_t>(next() % 4), u' ');
        for (char16_t& c : searchText)
            c = alphabet[next() % 3];
        for (std::int16_t wholeWord : {std::int16_t{0}, std::int16_t{1}}) {
            const FindFields f = fields(text, searchText, wholeWord);
            for (const Holding holding : kHoldings) {
                const HeldText h = held(text, holding);
                for (std::int32_t start = 0; start <= static_cast<std::int32_t>(text.size()) + 1;
                     ++start) {
                    const std::int32_t expected = referenceFindFrom(f, start);
                    ASSERT_EQ(FindFrom(f, h.text(), start), expected)
                        << "round " << round << ", start " << start << ", whole word " << wholeWord
                        << ", " << holdingName(holding);
                    // The Find command from the position before: this pass, else from 1.
                    const std::int32_t wrapped = expected != 0 ? expected : referenceFindFrom(f, 1);
                    ASSERT_EQ(press(FindNext, f, h.text(), start - 1), wrapped)
                        << "round " << round << ", last position " << start - 1 << ", whole word "
                        << wholeWord << ", " << holdingName(holding);
                }
            }
        }
    }
}

// The backward rule written out plainly, one position at a time.
std::int32_t referenceFindBackFrom(const FindFields& f, std::int32_t before)
{
    const std::u16string_view text = f.OwnerText;
    const std::u16string_view searchText = f.SearchText;
    const auto n = static_cast<std::int32_t>(searchText.size());
    const auto m = static_cast<std::int32_t>(text.size());
    for (std::int32_t p = std::min(before, m + 1) - 1; p >= 1; --p) {
        if (p - 1 + n > m || text.substr(std::size_t(p - 1), std::size_t(n)) != searchText)
            continue;
        const bool wordBefore = p - 1 >= 1 && isWordCharacter(text[std::size_t(p - 2)]);
        const bool wordAfter = p + n <= m && isWordCharacter(text[std::size_t(p + n - 1)]);
        if (f.WholeWord != 1 || (!wordBefore && !wordAfter))
            return p;
    }
    return 0;
}

TEST(FindBackFrom, AgreesWithTheRuleOverLongTextsAndEveryPosition)
{
    std::uint32_t seed = 54321;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    const std::u16string alphabet = u"ab _";
    for (int round = 0; round < 60; ++round) {
        // Dense texts put hits on every place in the scan's blocks; sparse ones, mostly 'a' with a
        // rare other character, make it skip whole blocks between them.
        std::u16string text(static_cast<std::size_t>(next() % 200), u' ');
        for (char16_t& c : text)
            c = round % 3 == 2 ? (next() % 40 == 0 ? alphabet[1 + next() % 3] : u'a')
                               : alphabet[next() % (round % 3 == 0 ? 2 : alphabet.size())];
        std::u16string searchText(static_cast<std::size_t>(next() % 4), u' ');
        for (char16_t& c : searchText)
            c = alphabet[next() % 3];
        for (std::int16_t wholeWord : {std::int16_t{0}, std::int16_t{1}}) {
            const FindFields f = fields(text, searchText, wholeWord);
            for (const Holding holding : kHoldings) {
                const HeldText h = held(text, holding);
                for (std::int32_t before = 0; before <= static_cast<std::int32_t>(text.size()) + 2;
                     ++before) {
                    const std::int32_t expected = referenceFindBackFrom(f, before);
                    ASSERT_EQ(FindBackFrom(f, h.text(), before), expected)
                        << "round " << round << ", before " << before << ", whole word "
                        << wholeWord << ", " << holdingName(holding);
                    // The backward command from there: this pass, else the whole text.
                    const std::int32_t wrapped =
                        expected != 0 ? expected : referenceFindBackFrom(f, INT_MAX);
                    ASSERT_EQ(press(FindBack, f, h.text(), before), wrapped)
                        << "round " << round << ", last position " << before << ", whole word "
                        << wholeWord << ", " << holdingName(holding);
                }
            }
        }
    }
}

TEST(IsWholeWord, AMissingNeighbourIsABoundary)
{
    const FindText text{u"ab cd"};
    struct Case {
        std::int32_t before;
        std::int32_t after;
        bool whole;
    };
    const Case cases[] = {
        {0, 3, true},  // "ab" at the beginning
        {3, 6, true},  // "cd" at the end: after is m + 1
        {1, 3, false}, // "b": 'a' before it
        {2, 4, false}, // " ": 'c' after it
        {-5, 3, true}, // out of range on either side: no neighbour there
        {3, INT_MAX, true}, {INT_MIN, INT_MIN, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsWholeWord(text, c.before, c.after), c.whole) << c.before << ", " << c.after;
}

TEST(FindCommandUse, NeverReadsTheDocumentFromTheView)
{
    struct Case {
        const char* name;
        Command command;
        std::int32_t lastPos;
        std::int32_t selStart;
    };
    const Case cases[] = {{"FindNext", FindNext, 1, 11}, {"FindBack", FindBack, 11, 0}};
    const std::u16string text = u"Alpha beta ALPHA";
    for (const Case& c : cases) {
        FindFields f = fields({}, u"alpha", 0, c.lastPos);
        FakeTextView view(text);
        view.revision = newTextRevision(); // a view that would lend its text
        FakeMessageBoxService messages;
        c.command(f, FindText{text, TextCase::Folded}, view, messages);
        EXPECT_EQ(view.selStart, c.selStart) << c.name;
        EXPECT_EQ(view.textReads + view.textLends, 0) << c.name;
        EXPECT_EQ(view.selectionReads, 0) << c.name;
        // SelStart is written first: writing it drops the selection, SelLength then selects.
        EXPECT_EQ(view.selectionWrites, 2) << c.name;
        EXPECT_EQ(view.selLength, 5) << c.name;
    }
}

} // namespace
} // namespace tvt
