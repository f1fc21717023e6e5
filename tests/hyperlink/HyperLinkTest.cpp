/*
 * Drives the link control without a window: a rig surrounds it with fakes for the drawing surface,
 * the host and the opening of addresses, and most of their calls land in one log in the order they
 * happen. The tests load and save properties through a bag, call the setters, and feed pointer
 * moves, presses and clicks straight to the handlers. Many compare the whole log, so an added,
 * dropped or reordered call fails them. A test that needs the look of a new instance calls
 * createNew first, which leaves the log empty.
 */
#include "hyperlink/HyperLink.h"

#include "hyperlink/LinkRig.h"
#include "hyperlink/PropertyBag.h"
#include "hyperlink/PropertyTypeError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace tvt {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Colour values hold blue in the highest of their three bytes and red in the lowest, so this is
// pure blue and not red.
constexpr ColourValue kBlue = 0x00FF0000;
constexpr ColourValue kLightBlue = 0x00FF8080;

// Keeps the order of the bag's entries, which the save tests compare as well as the names.
std::vector<std::u16string> names(const PropertyBag& bag)
{
    std::vector<std::u16string> result;
    for (const auto& entry : bag.entries())
        result.push_back(entry.first);
    return result;
}

TEST(HyperLinkTest, NewInstanceShowsMyWebPageInBlueUnderlinedAndOpensThePlaceholder)
{
    LinkRig rig;
    // Properties first, then the size: drawing waits for the first resize, which brings out the
    // text set up here.
    rig.link.InitProperties();
    EXPECT_THAT(rig.log.entries, IsEmpty()) << "nothing is drawn before the first resize";
    rig.link.Resize(0, 0, 2295, 375);

    EXPECT_THAT(rig.webLink.lines, ElementsAre(u"My Web Page"));
    EXPECT_EQ(rig.webLink.fore, kBlue);
    EXPECT_EQ(rig.webLink.back, kButtonFace);
    EXPECT_EQ(rig.webLink.font, HyperLink::creationFont());
    EXPECT_TRUE(rig.webLink.font.underline);
    EXPECT_EQ(rig.link.HoverHighlight(), 1);
    EXPECT_EQ(rig.link.VisualStyle(), 0);
    EXPECT_EQ(rig.link.TextFormat(), 0);
    EXPECT_EQ(rig.link.HighlightBackColour(), 0x00FFC0C0u);
    EXPECT_EQ(rig.link.HighlightForeColour(), 0x00FF8080u);
    EXPECT_EQ(rig.link.restingForeColour(), kBlue);
    EXPECT_EQ(rig.link.restingBackColour(), kButtonFace);

    // No address has been set, so the click goes to the placeholder, which is opened like any web
    // address.
    rig.link.WebLink_Click();
    EXPECT_THAT(rig.urls.opened, ElementsAre(std::u16string(HyperLink::kPlaceholderUrl)));
}

TEST(HyperLinkTest, LoadOfOnlyAddressAndTextTakesEveryOtherDefault)
{
    LinkRig rig;
    const PropertyBag bag{{u"url", std::u16string(u"https://example.org/a")},
                          {u"usertext", std::u16string(u"Example")}};
    rig.link.ReadProperties(bag);

    EXPECT_EQ(rig.link.URL(), u"https://example.org/a");
    EXPECT_EQ(rig.link.UserText(), u"Example");
    // What a load falls back on is not the look of a new instance: the text takes the button text
    // colour instead of blue, and the font is the host's ambient one instead of creationFont().
    EXPECT_EQ(rig.webLink.fore, kButtonText);
    EXPECT_EQ(rig.webLink.back, kButtonFace);
    EXPECT_EQ(rig.webLink.font, rig.host.ambient);
    EXPECT_EQ(rig.txtHidden.font, rig.host.ambient);
    EXPECT_EQ(rig.webLink.border, 0);
    EXPECT_TRUE(rig.webLink.enabled);
    EXPECT_FALSE(rig.webLink.pictureValue);
    EXPECT_EQ(rig.link.HoverHighlight(), 1);
    EXPECT_EQ(rig.link.VisualStyle(), 0);
    EXPECT_EQ(rig.link.TextFormat(), 0);
    EXPECT_EQ(rig.link.HighlightBackColour(), 0x00FFC0C0u);
    EXPECT_EQ(rig.link.HighlightForeColour(), 0x00FF8080u);
    EXPECT_EQ(rig.link.restingForeColour(), kButtonText);
    EXPECT_EQ(rig.link.restingBackColour(), kButtonFace);
    // Colours go to the surface directly: the only notification is the picture setter's, and
    // the text is drawn once, at the end.
    EXPECT_EQ(rig.events("notify:"), 1u);
    EXPECT_EQ(rig.log.count("notify:Picture"), 1u);
    EXPECT_EQ(rig.redraws(), 1u);
    EXPECT_EQ(rig.log.entries.back(), "print:Example");
}

TEST(HyperLinkTest, LoadReadsEveryStoredValueWhateverTheCaseOfItsName)
{
    LinkRig rig;
    const FontSettings font{u"Serif", 12, 700, true, false, true, 2};
    // The names are spelled in mixed cases on purpose. The border style comes as a 16-bit value,
    // while HoverHighlight, VisualStyle and TextFormat come as 32-bit ones.
    const PropertyBag bag{
        {u"BORDERSTYLE", std::int16_t{1}},
        {u"backcolor", colourProperty(0x00112233)},
        {u"ForeColor", colourProperty(0x00445566)},
        {u"enabled", false},
        {u"Font", font},
        {u"HighlightBackColour", colourProperty(0x00010203)},
        {u"highlightforecolour", colourProperty(0x00040506)},
        {u"HoverHighlight", std::int32_t{3}},
        {u"visualstyle", std::int32_t{2}},
        {u"Picture", OptionalPicture{PictureData{{1, 2, 3}}}},
        {u"TEXTFORMAT", std::int32_t{1}},
    };
    rig.link.ReadProperties(bag);

    EXPECT_EQ(rig.webLink.border, 1);
    EXPECT_EQ(rig.webLink.back, 0x00112233u);
    EXPECT_EQ(rig.webLink.fore, 0x00445566u);
    EXPECT_FALSE(rig.webLink.enabled);
    // Setting visual style 2 through its setter would underline the link at rest; a load with that
    // style keeps the stored font unchanged.
    EXPECT_EQ(rig.webLink.font, font) << "the underline stays as the stored font has it";
    EXPECT_EQ(rig.txtHidden.font, font);
    EXPECT_EQ(rig.link.HighlightBackColour(), 0x00010203u);
    EXPECT_EQ(rig.link.HighlightForeColour(), 0x00040506u);
    EXPECT_EQ(rig.link.HoverHighlight(), 3);
    EXPECT_EQ(rig.link.VisualStyle(), 2);
    EXPECT_EQ(rig.webLink.pictureValue, (OptionalPicture{PictureData{{1, 2, 3}}}));
    EXPECT_EQ(rig.link.TextFormat(), 1);
    // A load also records its colours as the resting ones, which a later leave or click puts back.
    EXPECT_EQ(rig.link.restingForeColour(), 0x00445566u);
    EXPECT_EQ(rig.link.restingBackColour(), 0x00112233u);
}

TEST(HyperLinkTest, SaveWritesNoDefaultAndANewInstanceOnlyItsColourAndFont)
{
    // An empty bag leaves each property at its load default, so the save that follows has nothing
    // to write, and loading that empty result gives the same link again.
    LinkRig loaded;
    loaded.link.ReadProperties(PropertyBag{});
    PropertyBag saved;
    loaded.link.WriteProperties(saved);
    EXPECT_THAT(names(saved), IsEmpty());

    LinkRig fresh;
    fresh.createNew();
    PropertyBag freshBag;
    fresh.link.WriteProperties(freshBag);
    // Blue and the creation font differ from the load defaults, button text and the ambient font.
    // If they were left out, the saved link would come back in another colour and font.
    EXPECT_THAT(names(freshBag), ElementsAre(u"ForeColor", u"Font"));
    // The fallback passed to read is 0, which is not blue, so the check can't pass on an absent
    // entry.
    EXPECT_EQ(toColour(freshBag.read(u"ForeColor", std::int32_t{0}), u"ForeColor"), kBlue);
    // Like a load, a save draws again and records the resting colours.
    EXPECT_EQ(fresh.redraws(), 1u);
}

TEST(HyperLinkTest, SaveWritesTheValuesThatDifferInOrderAndLoadsBackTheSame)
{
    LinkRig rig;
    // Together with the colour and font of a new instance, the setters below move all thirteen
    // saved properties away from their load defaults, so none is left out of the bag.
    rig.createNew();
    rig.link.setBorderStyle(1);
    rig.link.setBackColor(0x00010101);
    rig.link.setEnabled(false);
    rig.link.setURL(u"https://example.net/");
    rig.link.setUserText(u"Net");
    rig.link.setHighlightBackColour(0x00020202);
    rig.link.setHighlightForeColour(0x00030303);
    rig.link.setHoverHighlight(0);
    rig.link.setVisualStyle(3);
    rig.link.setPicture(PictureData{{9}});
    rig.link.setTextFormat(1);
    PropertyBag bag;
    rig.link.WriteProperties(bag);
    EXPECT_THAT(names(bag),
                ElementsAre(u"BorderStyle", u"BackColor", u"ForeColor", u"Enabled", u"Font", u"URL",
                            u"UserText", u"HighlightBackColour", u"HighlightForeColour",
                            u"HoverHighlight", u"VisualStyle", u"Picture", u"TextFormat"));

    // Saving the loaded copy again and comparing the two bags checks names, order and values at
    // once. A value lost or altered by the load would show as a difference.
    LinkRig copy;
    copy.link.ReadProperties(bag);
    PropertyBag again;
    copy.link.WriteProperties(again);
    EXPECT_EQ(again.entries(), bag.entries());
}

TEST(HyperLinkTest, AFailingLoadStepStopsTheLoadWithANamedMessage)
{
    LinkRig rig;
    rig.createNew();
    // UserText holds a number where text is wanted. The address is read before it and the
    // highlight colour after it, so the two show where the load stopped.
    const PropertyBag bag{{u"url", std::u16string(u"https://example.org/")},
                          {u"UserText", std::int32_t{5}},
                          {u"HighlightBackColour", colourProperty(0x00000001)}};
    // Written as try and catch because the message is examined too: it has to name the property
    // and the type expected.
    try {
        rig.link.ReadProperties(bag);
        FAIL() << "expected a failure";
    } catch (const PropertyTypeError& error) {
        EXPECT_THAT(error.what(), HasSubstr("\"UserText\""));
        EXPECT_THAT(error.what(), HasSubstr("expected text"));
    }
    // A failed load isn't rolled back. The new address stays, the highlight colour keeps its
    // default, and the drawing at the end of a load is never reached.
    EXPECT_EQ(rig.link.URL(), u"https://example.org/") << "earlier steps stay applied";
    EXPECT_EQ(rig.link.HighlightBackColour(), HyperLink::kDefaultHighlightBackColour);
    EXPECT_EQ(rig.redraws(), 0u);
    EXPECT_EQ(rig.events("notify:"), 0u);

    // 40000 is above 32767, the largest 16-bit value, so the load fails with an overflow error
    // instead of storing a number cut down to fit.
    LinkRig wide;
    EXPECT_THROW(wide.link.ReadProperties(PropertyBag{{u"BorderStyle", std::int32_t{40000}}}),
                 std::overflow_error);
    EXPECT_EQ(wide.log.count("border=0"), 0u);
}

// What each setter does, in order: the surface, then the notification, then the redraw.
TEST(HyperLinkTest, EverySetterChangesNotifiesAndRedrawsInItsOrder)
{
    // One call on a new instance and the complete log it must leave, with nothing before, between
    // or after.
    struct Case {
        const char* name;
        std::function<void(HyperLink&)> set;
        std::vector<std::string> expected;
    };
    const FontSettings serif{u"Serif", 10, 400, false, true, false, 0};
    // URL, the two highlight colours and HoverHighlight only notify, since nothing shown at rest
    // depends on them. Enabled and Picture reach the surface but don't draw the text again.
    // VisualStyle departs from the usual order: it notifies first and changes the underline
    // afterwards, here to u=0 because style 1 has none at rest.
    const std::vector<Case> cases = {
        {"BackColor",
         [](HyperLink& l) { l.setBackColor(0x00123456); },
         {"back=00123456", "notify:BackColor", "clear", "print:My Web Page"}},
        {"ForeColor",
         [](HyperLink& l) { l.setForeColor(0x00654321); },
         {"fore=00654321", "notify:ForeColor", "clear", "print:My Web Page"}},
        {"Enabled", [](HyperLink& l) { l.setEnabled(false); }, {"enabled=0", "notify:Enabled"}},
        {"Font",
         [&](HyperLink& l) { l.setFont(serif); },
         {"font Serif u=1", "hidden font u=1", "notify:Font", "clear", "print:My Web Page"}},
        {"Refresh", [](HyperLink& l) { l.Refresh(); }, {"refresh"}},
        {"URL", [](HyperLink& l) { l.setURL(u"https://example.org/"); }, {"notify:URL"}},
        {"UserText",
         [](HyperLink& l) { l.setUserText(u"Other"); },
         {"notify:UserText", "clear", "print:Other"}},
        {"VisualStyle",
         [](HyperLink& l) { l.setVisualStyle(1); },
         {"notify:VisualStyle", "font MS Sans Serif u=0", "hidden font u=0", "clear",
          "print:My Web Page"}},
        {"Picture",
         [](HyperLink& l) { l.setPicture(PictureData{{1}}); },
         {"picture", "notify:Picture"}},
        {"BorderStyle",
         [](HyperLink& l) { l.setBorderStyle(1); },
         {"border=1", "notify:BorderStyle", "clear", "print:My Web Page"}},
        {"TextFormat",
         [](HyperLink& l) { l.setTextFormat(1); },
         {"notify:TextFormat", "clear", "print:My Web Page"}},
        {"HighlightBackColour",
         [](HyperLink& l) { l.setHighlightBackColour(1); },
         {"notify:HighlightBackColour"}},
        {"HighlightForeColour",
         [](HyperLink& l) { l.setHighlightForeColour(1); },
         {"notify:HighlightForeColour"}},
        {"HoverHighlight", [](HyperLink& l) { l.setHoverHighlight(2); }, {"notify:HoverHighlight"}},
        {"RefreshWeblink",
         [](HyperLink& l) { l.RefreshWeblink(); },
         {"clear", "print:My Web Page"}},
    };
    for (const Case& c : cases) {
        // Each case gets its own rig, so that no entry or property carries over from the case
        // before.
        LinkRig rig;
        rig.createNew();
        c.set(rig.link);
        EXPECT_THAT(rig.log.entries, ElementsAreArray(c.expected)) << c.name;
    }
}

TEST(HyperLinkTest, ColourSettersAndReadsRecordTheRestingColour)
{
    LinkRig rig;
    rig.createNew();
    rig.link.setForeColor(0x00000011);
    rig.link.setBackColor(0x00000022);
    EXPECT_EQ(rig.link.restingForeColour(), 0x00000011u);
    EXPECT_EQ(rig.link.restingBackColour(), 0x00000022u);

    // Writes to the surface behind the control's back. Reading BackColor or ForeColor then returns
    // the surface's value and also records it as the resting colour, so these getters change
    // state: a read while hovered would record the highlight.
    rig.webLink.back = 0x00000033;
    rig.webLink.fore = 0x00000044;
    EXPECT_EQ(rig.link.BackColor(), 0x00000033u);
    EXPECT_EQ(rig.link.restingBackColour(), 0x00000033u);
    EXPECT_EQ(rig.link.restingForeColour(), 0x00000011u) << "reading one colour leaves the other";
    EXPECT_EQ(rig.link.ForeColor(), 0x00000044u);
    EXPECT_EQ(rig.link.restingForeColour(), 0x00000044u);
}

TEST(HyperLinkTest, BorderStyleOutsideSixteenBitsFailsBeforeAnythingChanges)
{
    // Values just outside the 16-bit range and far outside it. The range check has to come before
    // the surface is touched and before the notification, hence the empty log.
    for (const std::int32_t value : {32768, -32769, 40000, 2147483647}) {
        LinkRig rig;
        rig.createNew();
        EXPECT_THROW(rig.link.setBorderStyle(value), std::overflow_error) << value;
        EXPECT_THAT(rig.log.entries, IsEmpty()) << value;
        EXPECT_EQ(rig.webLink.border, 0);
    }
    // The two ends of the range, 32767 and -32768, are still accepted.
    for (const std::int32_t value : {32767, -32768}) {
        LinkRig rig;
        rig.createNew();
        rig.link.setBorderStyle(value);
        EXPECT_EQ(rig.link.BorderStyle(), value);
        EXPECT_EQ(rig.log.count("notify:BorderStyle"), 1u);
    }
}

TEST(HyperLinkTest, VisualStyleDecidesTheUnderlineAtRestWhileHoveredAndAfterAClick)
{
    struct Case {
        std::int32_t style;
        bool atRest;
        bool hovered;
    };
    // Style 0 underlines in both states, 1 only while hovered, 2 only at rest and 3 in neither.
    // Values outside 0 to 3, here 4 and -1, act like 0.
    const Case cases[] = {{0, true, true},   {1, false, true}, {2, true, false},
                          {3, false, false}, {4, true, true},  {-1, true, true}};
    for (const Case& c : cases) {
        LinkRig rig;
        rig.createNew();
        rig.link.setVisualStyle(c.style);
        EXPECT_EQ(rig.webLink.font.underline, c.atRest) << "set " << c.style;
        rig.link.WebLink_MouseMove(0, 0, 100, 100);
        EXPECT_EQ(rig.webLink.font.underline, c.hovered) << "hovered " << c.style;
        EXPECT_EQ(rig.txtHidden.font.underline, c.hovered) << "hovered " << c.style;
        // The pointer hasn't left the link, yet the click brings back the resting underline.
        rig.link.WebLink_Click();
        EXPECT_EQ(rig.webLink.font.underline, c.atRest) << "clicked " << c.style;
        // The click ended the hover, so the pointer has to enter again before the move to x = -15
        // can count as leaving.
        rig.link.WebLink_MouseMove(0, 0, 100, 100);
        rig.link.WebLink_MouseMove(0, 0, -15, 100);
        EXPECT_EQ(rig.webLink.font.underline, c.atRest) << "left " << c.style;
    }
}

TEST(HyperLinkTest, HoverHighlightDecidesWhichColoursChangeWhileHovered)
{
    constexpr ColourValue kHighBack = 0x00FFC0C0;
    struct Case {
        std::int32_t highlight;
        ColourValue fore;
        ColourValue back;
    };
    // 0 changes nothing, 1 the text colour, 2 the back colour and 3 both. Values outside that
    // range, here 4 and -3, act like 0.
    const Case cases[] = {{0, kBlue, kButtonFace}, {1, kLightBlue, kButtonFace},
                          {2, kBlue, kHighBack},   {3, kLightBlue, kHighBack},
                          {4, kBlue, kButtonFace}, {-3, kBlue, kButtonFace}};
    for (const Case& c : cases) {
        LinkRig rig;
        rig.createNew();
        rig.link.setHoverHighlight(c.highlight);
        rig.log.clear();
        rig.link.WebLink_MouseMove(0, 0, 100, 100);
        EXPECT_EQ(rig.webLink.fore, c.fore) << c.highlight;
        EXPECT_EQ(rig.webLink.back, c.back) << c.highlight;
        EXPECT_EQ(rig.redraws(), 1u) << "entering redraws even when nothing changes";
        // 3000 is beyond the width of 2295, so this move leaves the link and both colours go back
        // to rest.
        rig.link.WebLink_MouseMove(0, 0, 3000, 100);
        EXPECT_EQ(rig.webLink.fore, kBlue) << c.highlight;
        EXPECT_EQ(rig.webLink.back, kButtonFace) << c.highlight;
    }
}

TEST(HyperLinkTest, InsideIsStrictOnAllFourEdges)
{
    struct Case {
        float x;
        float y;
        bool inside;
    };
    // Inside means 0 < x < 2295 and 0 < y < 375. A point on an edge, such as x = 0 or y = 375, is
    // outside, and so takes no capture and raises no MouseMove.
    const Case cases[] = {{0, 100, false},    {15, 100, true},   {2294, 100, true},
                          {2295, 100, false}, {100, 0, false},   {100, 15, true},
                          {100, 374, true},   {100, 375, false}, {-15, -15, false}};
    for (const Case& c : cases) {
        LinkRig rig;
        rig.createNew();
        rig.link.WebLink_MouseMove(0, 0, c.x, c.y);
        EXPECT_EQ(rig.link.isHovered(), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(rig.webLink.held, c.inside) << c.x << "," << c.y;
        EXPECT_EQ(rig.events("event:MouseMove"), c.inside ? 1u : 0u) << c.x << "," << c.y;
    }
}

TEST(HyperLinkTest, EnteringAtColumnZeroShowsNoHoverUntilTheNextMoveInside)
{
    LinkRig rig;
    rig.createNew();
    // x = 0 lies on the edge and counts as outside, so the control keeps its resting look although
    // the pointer has reached it. The move to 15 is the first one inside.
    rig.link.WebLink_MouseMove(0, 0, 0, 100);
    EXPECT_FALSE(rig.link.isHovered());
    EXPECT_EQ(rig.webLink.fore, kBlue);
    rig.link.WebLink_MouseMove(0, 0, 15, 100);
    EXPECT_TRUE(rig.link.isHovered());
    EXPECT_EQ(rig.webLink.fore, kLightBlue);
}

TEST(HyperLinkTest, MovesInsideRaiseMouseMoveEveryTimeButRedrawOnlyOnEntry)
{
    LinkRig rig;
    rig.createNew();
    // Six moves from 100 to 600, all inside. Only the first finds the link not yet hovered, so it
    // alone takes the capture and draws.
    for (float x = 100; x <= 600; x += 100)
        rig.link.WebLink_MouseMove(1, 2, x, 150);
    EXPECT_EQ(rig.redraws(), 1u);
    EXPECT_EQ(rig.log.count("capture"), 1u);
    EXPECT_EQ(rig.events("event:MouseMove"), 6u);
    // The event carries the button, shift and coordinates as they came in, and follows the drawing
    // and the capture.
    EXPECT_EQ(rig.log.entries.back(), "event:MouseMove 1,2,600,150");
    EXPECT_EQ(rig.log.entries.front(), "capture") << "the capture is taken before the look";
}

TEST(HyperLinkTest, LeavingPutsTheRestingLookBackRedrawsOnceAndReleasesTheCapture)
{
    LinkRig rig;
    rig.createNew();
    rig.link.WebLink_MouseMove(0, 0, 100, 100);
    rig.log.clear();
    rig.link.WebLink_MouseMove(0, 0, 2400, 100);
    // Leaving restores the font, then the text colour, then the back colour, draws once, and gives
    // up the capture last. No MouseMove is raised for a move outside.
    EXPECT_THAT(rig.log.entries,
                ElementsAre("font MS Sans Serif u=1", "hidden font u=1", "fore=00FF0000",
                            "back=8000000F", "clear", "print:My Web Page", "release"));
    EXPECT_FALSE(rig.link.isHovered());
    EXPECT_FALSE(rig.webLink.held);

    // Without the capture held, an outside move still puts the look back but releases nothing.
    rig.log.clear();
    rig.link.WebLink_MouseMove(0, 0, 2400, 100);
    EXPECT_EQ(rig.redraws(), 1u);
    EXPECT_EQ(rig.log.count("release"), 0u);
}

TEST(HyperLinkTest, ACaptureAlreadyHeldIsNotTakenAgain)
{
    LinkRig rig;
    rig.createNew();
    // The hover depends on the position alone: with the capture already held, the link still takes
    // its hovered look but doesn't ask for the capture a second time.
    rig.webLink.held = true;
    rig.link.WebLink_MouseMove(0, 0, 100, 100);
    EXPECT_EQ(rig.log.count("capture"), 0u);
    EXPECT_TRUE(rig.link.isHovered());
}

TEST(HyperLinkTest, ClickRestoresTheRestingLookOpensTheAddressOnceAndKeepsTheCapture)
{
    LinkRig rig;
    rig.createNew();
    rig.link.setURL(u"https://example.org/page");
    rig.link.WebLink_MouseMove(0, 0, 100, 100);
    rig.log.clear();
    rig.link.WebLink_Click();
    // The look is restored and drawn before the address is opened, and Click comes last. Here the
    // back colour goes before the text colour, the reverse of leaving, and no release appears.
    EXPECT_THAT(rig.log.entries,
                ElementsAre("font MS Sans Serif u=1", "hidden font u=1", "back=8000000F",
                            "fore=00FF0000", "clear", "print:My Web Page",
                            "open:https://example.org/page", "event:Click"));
    EXPECT_FALSE(rig.link.isHovered());
    EXPECT_TRUE(rig.webLink.held);
    EXPECT_EQ(rig.urls.opened.size(), 1u);

    // The capture is still held after the click, so moves keep arriving; one inside counts as a
    // new entry because the click cleared the hover.
    rig.link.WebLink_MouseMove(0, 0, 110, 100);
    EXPECT_TRUE(rig.link.isHovered()) << "the next move over the link brings the hover back";
    EXPECT_EQ(rig.webLink.fore, kLightBlue);
}

TEST(HyperLinkTest, ClickHandsOnlyWebAddressesToTheDesktopButAlwaysRaisesClick)
{
    // A drive path, a file address, a script, the empty text and a bare host name: none begins
    // with a web scheme, so none is opened, yet the host still hears of each click.
    for (const char16_t* address : {u"C:\\Windows\\System32\\calc.exe", u"file:///etc/passwd",
                                    u"javascript:alert(1)", u"", u"www.example.com"}) {
        LinkRig rig;
        rig.createNew();
        rig.link.setURL(address);
        rig.link.WebLink_Click();
        EXPECT_THAT(rig.urls.opened, IsEmpty()) << narrow(address);
        EXPECT_EQ(rig.log.count("event:Click"), 1u) << narrow(address);
        EXPECT_EQ(rig.webLink.fore, kBlue);
    }
}

TEST(HyperLinkTest, PressAndReleaseRaiseTheirEventsWithNoChangeOfLook)
{
    LinkRig rig;
    rig.createNew();
    // The press at y = -30 and the release at x = 5000 lie outside the link. Their events are
    // raised all the same with the coordinates unchanged, as these handlers don't test the
    // position.
    rig.link.WebLink_MouseDown(1, 4, 0, -30);
    rig.link.WebLink_MouseUp(2, 1, 5000, 100);
    EXPECT_THAT(rig.log.entries,
                ElementsAre("event:MouseDown 1,4,0,-30", "event:MouseUp 2,1,5000,100"));
}

TEST(HyperLinkTest, ANewHighlightColourShowsFromTheNextEntryOn)
{
    LinkRig rig;
    rig.createNew();
    rig.link.WebLink_MouseMove(0, 0, 100, 100);
    // Set while hovered, the new colour is only stored. The next move inside isn't an entry and so
    // keeps the old highlight; leaving and entering again applies the new one.
    rig.link.setHighlightForeColour(0x000000FF);
    rig.link.WebLink_MouseMove(0, 0, 200, 100);
    EXPECT_EQ(rig.webLink.fore, kLightBlue);
    rig.link.WebLink_MouseMove(0, 0, 3000, 100);
    rig.link.WebLink_MouseMove(0, 0, 200, 100);
    EXPECT_EQ(rig.webLink.fore, 0x000000FFu);
}

TEST(HyperLinkTest, WordWrappedTextSkipsEmptyLinesAndBreaksAgainAfterAResize)
{
    LinkRig rig;
    rig.createNew();
    rig.link.setUserText(u"one two three\r\n\r\nfour");
    rig.link.setTextFormat(1);
    // "one two " takes eight of the nine places and keeps its trailing space, and "three" no
    // longer fits beside it. The empty line between the two breaks leaves no line of its own.
    rig.link.Resize(0, 0, 900, 375); // nine characters a line
    EXPECT_THAT(rig.webLink.lines, ElementsAre(u"one two ", u"three", u"four"));

    // With five characters to a line, "three" just fits. The resize breaks the stored text afresh
    // and not the lines from before.
    rig.link.Resize(0, 0, 500, 375);
    EXPECT_THAT(rig.webLink.lines, ElementsAre(u"one ", u"two ", u"three", u"four"));

    // Format 0 hands the surface the whole text in one piece, line breaks included.
    rig.link.setTextFormat(0);
    EXPECT_THAT(rig.webLink.lines, ElementsAre(u"one two three\r\n\r\nfour"));
}

TEST(HyperLinkTest, EmptyTextDrawsNothingInEitherFormat)
{
    for (const std::int32_t format : {0, 1}) {
        LinkRig rig;
        rig.createNew();
        rig.link.setTextFormat(format);
        rig.link.setUserText(u"");
        // The surface may get no line at all or an empty one; both draw nothing, so both pass.
        for (const auto& line : rig.webLink.lines)
            EXPECT_TRUE(line.empty()) << format;
    }
}

TEST(HyperLinkTest, AboutShowsItsTitleAndText)
{
    // The box needs neither properties nor a size, so the rig is used as it comes. The log joins
    // title and text with a bar.
    LinkRig rig;
    rig.link.About();
    EXPECT_THAT(rig.log.entries,
                ElementsAre("about:About HyperLink Control|HyperLink Active-X Control"));
}

} // namespace
} // namespace tvt
