#include "find/FindDialogState.h"

#include "find/FakeFindDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvt {
namespace {

using Log = std::vector<std::string>;

class FindDialogStateTest : public ::testing::Test {
protected:
    // A viewer loads and binds the dialog.
    void bind(FakeOwner& viewer)
    {
        state.setOwner(&viewer);
        state.setOwnerTxtBox(&viewer.view);
    }

    FakeFindDialog dialog;
    FindDialogState& state = dialog.state;
    FakeOwner cvars{u"The Fog and the fog, FOG"};
};

TEST_F(FindDialogStateTest, StartsUnboundAndEmpty)
{
    EXPECT_EQ(state.Owner(), nullptr);
    EXPECT_EQ(state.OwnerTxtBox(), nullptr);
    EXPECT_EQ(state.WholeWord(), 0);
    EXPECT_EQ(state.MatchCase(), 0);
    EXPECT_EQ(state.SearchText(), u"");
    EXPECT_EQ(state.LastPos(), 0);
    EXPECT_EQ(state.OwnerText(), u"");
    EXPECT_TRUE(dialog.log.empty()) << "binding neither loads nor shows";
}

TEST_F(FindDialogStateTest, SyncTakesOverTheSelectionAndAFoldedCopyOfTheText)
{
    bind(cvars);
    cvars.view.select(4, 3); // "Fog"
    state.SyncFromOwner();

    EXPECT_EQ(dialog.text1, u"Fog") << "the field shows the selection as written";
    EXPECT_EQ(state.SearchText(), u"fog");
    EXPECT_EQ(state.LastPos(), 5);
    EXPECT_EQ(state.OwnerText(), u"the fog and the fog, fog");
    EXPECT_EQ(dialog.log, (Log{"load", "set Text1", "set Check1", "set Check2"}));
    EXPECT_FALSE(dialog.visible);
}

TEST_F(FindDialogStateTest, SyncWithNothingSelectedKeepsTheRememberedTextAndTakesTheCaret)
{
    bind(cvars);
    cvars.view.select(4, 3);
    state.SyncFromOwner();
    cvars.view.select(10, 0);
    state.SyncFromOwner();
    EXPECT_EQ(dialog.text1, u"fog") << "the remembered text, already lower-cased";
    EXPECT_EQ(state.SearchText(), u"fog");
    EXPECT_EQ(state.LastPos(), 11);
}

TEST_F(FindDialogStateTest, WithMatchCaseTheTextAndTheCopyStayAsWritten)
{
    bind(cvars);
    dialog.load();
    dialog.clickCheck2();
    cvars.view.select(4, 3);
    state.SyncFromOwner();
    EXPECT_EQ(state.MatchCase(), 1);
    EXPECT_EQ(state.SearchText(), u"Fog");
    EXPECT_EQ(state.OwnerText(), cvars.view.text);
}

TEST_F(FindDialogStateTest, CheckingMatchCaseTakesTheFieldAsTypedAndRecopiesTheText)
{
    bind(cvars);
    state.SyncFromOwner();
    dialog.type(u"FoG");
    EXPECT_EQ(state.SearchText(), u"fog");

    const int reads = cvars.view.textReads;
    dialog.clickCheck2();
    EXPECT_EQ(state.SearchText(), u"FoG");
    EXPECT_EQ(state.OwnerText(), cvars.view.text);
    EXPECT_EQ(cvars.view.textReads, reads + 1) << "one copy per click";

    dialog.clickCheck2();
    EXPECT_EQ(state.SearchText(), u"fog");
    EXPECT_EQ(state.OwnerText(), u"the fog and the fog, fog");
}

// A document does not change while it is shown, and each F2 and each return to the dialog would
// otherwise copy and fold it whole: a view that names its text's revision lends the text, which
// the dialog searches where it lies, folding as it compares. Nothing is copied, and the sync
// that opens the dialog does not even look at the text. A new revision is searched as it
// stands.
TEST_F(FindDialogStateTest, AViewThatNamesItsRevisionIsSearchedWhereItsTextLies)
{
    cvars.view.revision = newTextRevision();
    bind(cvars);
    state.SyncFromOwner();
    state.SyncFromOwner();
    EXPECT_EQ(cvars.view.textReads + cvars.view.textLends, 0) << "opening the dialog";
    dialog.type(u"FOG");
    state.Find();
    EXPECT_EQ(cvars.view.selStart, 4);
    EXPECT_EQ(state.OwnerText(), u"the fog and the fog, fog");

    dialog.clickCheck2(); // Match case: "FOG" as typed
    state.Find();
    EXPECT_EQ(cvars.view.selStart, 21);
    EXPECT_EQ(state.OwnerText(), cvars.view.text);
    state.SyncFromOwner();
    state.Find();
    EXPECT_EQ(cvars.view.selStart, 21) << "the only FOG, found again";

    cvars.view.text = u"FOG and Fog";
    cvars.view.revision = newTextRevision();
    state.Find();
    EXPECT_EQ(cvars.view.selStart, 0) << "the new text, from the start once past its end";
    EXPECT_EQ(cvars.view.textReads, 0) << "never a copy";
    EXPECT_GT(cvars.view.textLends, 0);

    // A viewer that closes is not touched again: there is nothing left to search.
    FakeOwner models{u"Models"};
    models.view.revision = newTextRevision();
    bind(models);
    state.SyncFromOwner();
    state.ownerClosed(&models);
    const int closedUses = models.view.uses();
    state.Find();
    EXPECT_EQ(state.OwnerText(), u"");
    EXPECT_EQ(models.view.uses(), closedUses);
    EXPECT_TRUE(dialog.messages.shown.empty());
}

// A view that cannot tell whether its text changed is copied at each sync, as it is then, and
// that copy is searched until the next one.
TEST_F(FindDialogStateTest, AViewThatNamesNoRevisionIsSearchedAsCopiedAtTheSync)
{
    bind(cvars);
    state.SyncFromOwner();
    dialog.type(u"fog");
    EXPECT_EQ(cvars.view.textReads, 1);
    cvars.view.text = u"................................fog";
    state.Find();
    EXPECT_EQ(cvars.view.selStart, 4) << "in the text as it was copied";
    cvars.view.select(0, 0);
    state.SyncFromOwner();
    EXPECT_EQ(cvars.view.textReads, 2);
    state.Find();
    EXPECT_EQ(cvars.view.selStart, 32) << "in the copy of the sync since";
}

TEST_F(FindDialogStateTest, MatchCaseTurnedOnAfterAHitContinuesFromTheHit)
{
    FakeOwner viewer(u"Fog fog FOG fog");
    bind(viewer);
    state.SyncFromOwner(); // caret at the start
    dialog.type(u"fog");
    dialog.pressFind();
    EXPECT_EQ(viewer.view.selStart, 4);
    EXPECT_EQ(state.LastPos(), 5);

    dialog.clickCheck2();
    dialog.pressFind();
    EXPECT_EQ(state.LastPos(), 13) << "FOG at 9 no longer matches";
    EXPECT_EQ(viewer.view.selStart, 12);
    EXPECT_EQ(viewer.view.selLength, 3);
}

TEST_F(FindDialogStateTest, WithoutMatchCaseFindsEveryCaseWithTheSearchTextsLength)
{
    bind(cvars);
    cvars.view.select(0, 0);
    state.SyncFromOwner();
    dialog.type(u"FOG");
    std::vector<std::int32_t> hits;
    for (int press = 0; press < 4; ++press) {
        dialog.pressFind();
        hits.push_back(cvars.view.selStart + 1);
        EXPECT_EQ(cvars.view.selLength, 3);
    }
    EXPECT_EQ(hits, (std::vector<std::int32_t>{5, 17, 22, 5}));
}

TEST_F(FindDialogStateTest, WholeWordFollowsItsCheckBox)
{
    FakeOwner viewer(u"cvars cvar");
    bind(viewer);
    state.SyncFromOwner();
    dialog.type(u"cvar");
    dialog.clickCheck1();
    EXPECT_EQ(state.WholeWord(), 1);
    dialog.pressFind();
    EXPECT_EQ(viewer.view.selStart, 6);
    dialog.clickCheck1();
    EXPECT_EQ(state.WholeWord(), 0);
    dialog.pressFind();
    EXPECT_EQ(viewer.view.selStart, 0);
}

TEST_F(FindDialogStateTest, TheFindButtonAloneNeverCopiesTheDocument)
{
    bind(cvars);
    state.SyncFromOwner();
    dialog.type(u"fog");
    const int reads = cvars.view.textReads;
    for (int press = 0; press < 5; ++press)
        dialog.pressFind();
    EXPECT_EQ(cvars.view.textReads, reads);
}

TEST_F(FindDialogStateTest, ActivationPlacesThenRefreshesThenFocusesTheField)
{
    bind(cvars);
    cvars.view.select(4, 3);
    state.Form_Activate(TwipsScale::fromDotsPerInch(96, 96));
    EXPECT_EQ(dialog.log,
              (Log{"load", "place", "set Text1", "set Check1", "set Check2", "focus Text1"}));
    ASSERT_TRUE(dialog.placement);
    EXPECT_EQ(*dialog.placement, (FindDialogPlacement{427, 223, 273, 123}));
    EXPECT_EQ(state.SearchText(), u"fog");
}

TEST_F(FindDialogStateTest, ReopenedAfterClosingShowsTheLastSearchTextAndOptions)
{
    bind(cvars);
    state.SyncFromOwner();
    dialog.type(u"Fog");
    dialog.clickCheck1();
    dialog.clickCheck2();
    dialog.unload();

    cvars.view.select(2, 0);
    state.Form_Activate(TwipsScale{});
    EXPECT_EQ(dialog.text1, u"Fog");
    EXPECT_EQ(dialog.check1, 1);
    EXPECT_EQ(dialog.check2, 1);
    EXPECT_EQ(state.SearchText(), u"Fog");
    EXPECT_EQ(state.OwnerText(), cvars.view.text);
}

TEST_F(FindDialogStateTest, F2OpensTheDialogOnlyWhenThereIsNothingToSearchFor)
{
    bind(cvars);
    state.NoShow(cvars);
    EXPECT_EQ(dialog.log, (Log{"load", "show"}));
    EXPECT_EQ(cvars.view.selectionWrites, 0);
}

TEST_F(FindDialogStateTest, F2WithASelectionSearchesWithoutShowing)
{
    bind(cvars);
    cvars.view.select(4, 3); // "Fog" at 5
    state.NoShow(cvars);
    EXPECT_TRUE(dialog.loaded) << "the controls are created";
    EXPECT_FALSE(dialog.visible);
    EXPECT_EQ(dialog.log.front(), "load");
    EXPECT_EQ(cvars.view.selStart, 16) << "the next fog";

    state.NoShow(cvars); // F2 again continues
    EXPECT_EQ(cvars.view.selStart, 21);

    cvars.view.select(12, 3); // the user selects "the"
    state.NoShow(cvars);
    EXPECT_EQ(state.SearchText(), u"the");
    EXPECT_EQ(cvars.view.selStart, 0) << "wrapped round to The";
    EXPECT_FALSE(dialog.visible);
    EXPECT_TRUE(dialog.messages.shown.empty());
}

// A hit opened from the search over every document: the dialog follows that viewer with the
// search's options, and F2 goes on from the hit by them.
TEST_F(FindDialogStateTest, AHitTakenFromTheSearchOverEveryDocumentGoesOnWithItsOptions)
{
    FakeOwner other{u"fog"};
    bind(other);             // bound to another viewer that loaded last
    cvars.view.select(8, 3); // "and", selected as the hit of a search for "the" with Match case
    state.takeSearch(cvars, 0, 1);
    EXPECT_EQ(state.Owner(), &cvars);
    cvars.view.select(12, 3); // "the" at 13
    state.NoShow(cvars);
    EXPECT_EQ(state.MatchCase(), 1);
    EXPECT_EQ(dialog.check2, 1) << "the box follows the search's option";
    EXPECT_TRUE(dialog.messages.shown.empty());
    EXPECT_EQ(cvars.view.selStart, 12) << "with Match case the only \"the\" is found again";

    state.takeSearch(cvars, 1, 0); // Whole word, any case: "fog" skips nothing here
    cvars.view.select(16, 3);
    state.NoShow(cvars);
    EXPECT_EQ(cvars.view.selStart, 21) << "FOG, folded";
}

TEST_F(FindDialogStateTest, F2WithNothingSelectedStartsAtTheSecondCharacterAfterTheCaret)
{
    FakeOwner viewer(u"ab ab");
    bind(viewer);
    viewer.view.select(0, 2);
    state.NoShow(viewer);
    EXPECT_EQ(viewer.view.selStart, 3);
    viewer.view.select(3, 0); // the caret right before the second "ab"
    state.NoShow(viewer);
    EXPECT_EQ(viewer.view.selStart, 0) << "the occurrence at the caret only by the wrap";
}

TEST_F(FindDialogStateTest, AMissReportsEvenWithTheDialogHiddenAndChangesNothing)
{
    bind(cvars);
    cvars.view.text = u"The Fog and the fog, FOG mist";
    cvars.view.select(25, 4); // "mist"
    state.NoShow(cvars);
    cvars.view.text = u"The Fog and the fog, FOG";
    cvars.view.select(7, 0);
    state.NoShow(cvars);

    ASSERT_EQ(dialog.messages.shown.size(), 1u);
    EXPECT_EQ(dialog.messages.shown[0].text, u"Your Search Has Returned 0 Results");
    EXPECT_EQ(dialog.messages.shown[0].title, u"TarnwickVelmoraTool ");
    EXPECT_FALSE(dialog.visible);
    EXPECT_EQ(state.LastPos(), 8);
    EXPECT_EQ(cvars.view.selStart, 7);
    EXPECT_EQ(cvars.view.selLength, 0);
}

TEST_F(FindDialogStateTest, ShiftF3OpensTheDialogOnlyWhenThereIsNothingToSearchFor)
{
    bind(cvars);
    cvars.view.select(7, 0);
    state.NoShowBack(cvars);
    EXPECT_EQ(dialog.log, (Log{"load", "show"}));
    EXPECT_EQ(cvars.view.selectionWrites, 0);
    EXPECT_EQ(state.LastPos(), 0) << "nothing is taken over";
}

// Shift+F3 takes over the selection and the dialog's options as F2 does, then goes back from the
// selection, wrapping round to the end.
TEST_F(FindDialogStateTest, ShiftF3WithASelectionSearchesBackwardWithoutShowing)
{
    struct Case {
        const char* name;
        std::u16string text;
        std::int32_t selStart;
        std::int32_t selLength;
        std::int16_t wholeWord;
        std::int16_t matchCase;
        std::vector<std::int32_t> selStarts; // after each press; -1: the message
    };
    const Case cases[] = {
        {"the selection itself only after the wrap", cvars.view.text, 21, 3, 0, 0, {16, 4, 21}},
        {"Match case keeps to the case selected", cvars.view.text, 4, 3, 0, 1, {4, 4}},
        {"Whole word passes over cvars", u"cvar cvars cvar", 11, 4, 1, 0, {0, 11}},
        {"a miss changes nothing", u"ab", 0, 1, 1, 0, {-1, -1}},
    };
    for (const Case& c : cases) {
        FakeFindDialog d;
        FakeOwner viewer(c.text);
        d.state.setOwner(&viewer);
        d.state.setOwnerTxtBox(&viewer.view);
        if (c.wholeWord == 1)
            d.clickCheck1();
        if (c.matchCase == 1)
            d.clickCheck2();
        viewer.view.select(c.selStart, c.selLength);

        const std::u16string selected =
            c.text.substr(std::size_t(c.selStart), std::size_t(c.selLength));
        std::vector<std::int32_t> selStarts;
        for (std::size_t press = 0; press < c.selStarts.size(); ++press) {
            const std::size_t messages = d.messages.shown.size();
            d.state.NoShowBack(viewer);
            if (press == 0) {
                EXPECT_EQ(d.text1, selected) << c.name << ": the selection is the search text";
            }
            EXPECT_EQ(viewer.view.selLength, c.selLength) << c.name;
            selStarts.push_back(d.messages.shown.size() > messages ? -1 : viewer.view.selStart);
        }
        EXPECT_EQ(selStarts, c.selStarts) << c.name;
        EXPECT_FALSE(d.visible) << c.name;
        if (c.selStarts.back() == -1) {
            EXPECT_EQ(viewer.view.selStart, c.selStart) << c.name << ": a miss changes nothing";
        }
    }
}

TEST_F(FindDialogStateTest, ShiftF3WithNothingSelectedFindsWhatBeginsBeforeTheCaret)
{
    FakeOwner viewer(u"ab ab");
    bind(viewer);
    viewer.view.select(3, 2); // "ab" is the search text from now on
    state.NoShowBack(viewer);
    ASSERT_EQ(viewer.view.selStart, 0);

    struct Case {
        std::int32_t caret;
        std::int32_t selStart;
    };
    const Case cases[] = {
        {3, 0}, // right before the second "ab": not that one
        {4, 3}, // inside it: it begins before the caret
        {0, 3}, // at the start: round to the end
    };
    for (const Case& c : cases) {
        viewer.view.select(c.caret, 0);
        state.NoShowBack(viewer);
        EXPECT_EQ(viewer.view.selStart, c.selStart) << c.caret;
        EXPECT_EQ(viewer.view.selLength, 2) << c.caret;
    }
}

TEST_F(FindDialogStateTest, TheSharedDialogSearchesTheViewerThatBoundItLast)
{
    FakeOwner characters(u"chars char", {6000, 3000, 9000, 6000});
    bind(cvars);
    bind(characters);
    cvars.view.select(4, 3);
    const int cvarsUses = cvars.view.uses();

    state.show(cvars); // the cvar viewer's Search button
    state.Form_Activate(TwipsScale::fromDotsPerInch(96, 96));
    EXPECT_EQ(state.Owner(), &characters);
    EXPECT_EQ(*dialog.placement, (FindDialogPlacement{727, 323, 273, 123}));
    EXPECT_EQ(state.OwnerText(), u"chars char");
    EXPECT_EQ(cvars.view.uses(), cvarsUses);
}

TEST_F(FindDialogStateTest, ADialogWhoseViewerClosedBindsToTheViewerThatCallsIt)
{
    FakeOwner characters(u"chars char");
    bind(cvars);
    bind(characters);
    characters.view.select(0, 4);
    state.SyncFromOwner();
    state.ownerClosed(&cvars); // another viewer closing leaves the binding alone
    EXPECT_EQ(state.Owner(), &characters);

    state.ownerClosed(&characters);
    EXPECT_EQ(state.Owner(), nullptr);
    EXPECT_EQ(state.OwnerTxtBox(), nullptr);
    const int closedUses = characters.view.uses();

    // Nothing can reach the closed viewer any more, F2 in the cvar viewer searches there.
    state.Form_Activate(TwipsScale{});
    state.Find();
    cvars.view.select(0, 0);
    state.NoShow(cvars);
    EXPECT_EQ(state.Owner(), &cvars);
    EXPECT_EQ(state.OwnerTxtBox(), &cvars.view);
    EXPECT_EQ(state.OwnerText(), u"the fog and the fog, fog");
    EXPECT_EQ(characters.view.uses(), closedUses);
    EXPECT_TRUE(dialog.messages.shown.size() == 1u) << "chars is not in the cvar list";

    FakeOwner models(u"models");
    state.ownerClosed(&cvars);
    state.show(models);
    EXPECT_EQ(state.Owner(), &models);
    EXPECT_EQ(dialog.log.back(), "show");
}

TEST_F(FindDialogStateTest, AnUnboundDialogNeitherPlacesNorSearches)
{
    state.Form_Activate(TwipsScale{});
    EXPECT_FALSE(dialog.placement);
    dialog.type(u"x");
    dialog.pressFind();
    EXPECT_TRUE(dialog.messages.shown.empty());
    EXPECT_EQ(state.OwnerText(), u"");
}

} // namespace
} // namespace tvt
