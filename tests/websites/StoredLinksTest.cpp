/*
 * Checks the table of stored website links against what a link makes of it once loaded. Each
 * stored link pairs a name with a bag of settings; the tests load that bag into the link of a
 * fresh LinkRig and read back its text, colours, font and address. The last tests convert stored
 * sizes and match the links to the boxes of the window's layout by name.
 */
#include "websites/StoredLinks.h"

#include "hyperlink/LinkRig.h"
#include "hyperlink/WebAddress.h"
#include "websites/WebsitesLayout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace tvt {
namespace {

using ::testing::ElementsAre;

std::u16string hostOf(const std::u16string& url)
{
    const std::size_t start = url.find(u"://") + 3;
    return url.substr(start, url.find(u'/', start) - start);
}

TEST(StoredLinksTest, SeventeenLinksShowTheirTextsExactly)
{
    // Sixteen of the seventeen texts, with their odd spacing: trailing and doubled spaces are part
    // of the stored value. HyperLink1 is left out because its text is derived from its address.
    const std::map<std::string_view, std::u16string_view> texts = {
        {"HyperLink6", u"Troika Games"},
        {"HyperLink7", u"Activision"},
        {"HyperLink8", u"Winzip"},
        {"HyperLink13", u"WinRar"},
        {"HyperLink15", u"Nvidia"},
        {"HyperLink16", u"ATI"},
        {"HyperLink2", u"Planet Dovivuv"},
        {"HyperLink3", u"White Wolf"},
        {"HyperLink4", u"Troika Chronicles"},
        {"HyperLink5", u"Planet Dovivuv"},
        {"HyperLink14", u"PnP Mod By Brannoc "},
        {"HyperLink17", u"DirectX "},
        {"HyperLink9", u"Halveys VPK  Extraction Tool"},
        {"HyperLink10", u"Abobe Photoshop Trial "},
        {"HyperLink11", u"DDS Photoshop Plugin"},
        {"HyperLink12", u"Gimp(Free Paint  Editor)"},
    };
    ASSERT_EQ(storedLinks().size(), 17u);
    for (const StoredLink& link : storedLinks()) {
        // A new rig for each link, so a property missing from one bag cannot be filled by the link
        // before it.
        LinkRig rig;
        rig.link.ReadProperties(link.settings);
        if (link.name == "HyperLink1") {
            EXPECT_EQ(rig.link.UserText(), hostOf(rig.link.URL())) << "the domain of its address";
            continue;
        }
        // Asserted, because at() would throw for a name the table lacks.
        ASSERT_TRUE(texts.count(link.name)) << link.name;
        EXPECT_EQ(rig.link.UserText(), texts.at(link.name)) << link.name;
    }
}

TEST(StoredLinksTest, EveryLinkStoresTheSameLookAndAWebAddress)
{
    std::set<std::u16string> addresses;
    for (const StoredLink& link : storedLinks()) {
        std::vector<std::u16string> names;
        for (const auto& entry : link.settings.entries())
            names.push_back(entry.first);
        // The order counts as well as the names, which are in lower case here; those a link saves
        // below are in mixed case.
        EXPECT_THAT(names, ElementsAre(u"_extentx", u"_extenty", u"forecolor", u"font", u"url",
                                       u"usertext"))
            << link.name;

        LinkRig rig;
        rig.link.ReadProperties(link.settings);
        // Blue sits in the high byte of these colours, the reverse of a QRgb.
        EXPECT_EQ(rig.webLink.fore, 0x00FF0000u) << link.name;
        EXPECT_EQ(rig.webLink.back, kButtonFace) << link.name;
        EXPECT_EQ(rig.webLink.font, HyperLink::creationFont()) << link.name;
        // None of these three has an entry in the bag, so the values are what a load falls back
        // on.
        EXPECT_EQ(rig.link.HoverHighlight(), 1) << link.name;
        EXPECT_EQ(rig.link.VisualStyle(), 0) << link.name;
        EXPECT_EQ(rig.link.TextFormat(), 0) << link.name;
        EXPECT_TRUE(isWebAddress(rig.link.URL())) << link.name;
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(rig.link.URL().rfind(u"https://", 0), 0u) << link.name;
        addresses.insert(rig.link.URL());

        // Saved again, a link holds exactly what differs from a load's defaults.
        PropertyBag saved;
        rig.link.WriteProperties(saved);
        std::vector<std::u16string> savedNames;
        for (const auto& entry : saved.entries())
            savedNames.push_back(entry.first);
        // The two extents were loaded but are not written back by the link.
        EXPECT_THAT(savedNames, ElementsAre(u"ForeColor", u"Font", u"URL", u"UserText"))
            << link.name;
    }
    EXPECT_EQ(addresses.size(), 16u) << "only the two Planet Dovivuv links share an address";
    // Sixteen addresses among seventeen links mean that just one pair coincides; this names the
    // pair.
    EXPECT_EQ(storedLink("HyperLink2")->settings.read(u"url", std::u16string()),
              storedLink("HyperLink5")->settings.read(u"url", std::u16string()));
}

TEST(StoredLinksTest, SizeEntriesAreTheBoxSizeAndOneTallerLink)
{
    // The results are the sizes in twips that the window's tests expect: boxes of 2295 by 375, and
    // 615 for the height of HyperLink14.
    EXPECT_EQ(storedExtentToTwips(4048), 2295);
    EXPECT_EQ(storedExtentToTwips(661), 375);
    EXPECT_EQ(storedExtentToTwips(1085), 615);
    for (const StoredLink& link : storedLinks()) {
        // The default of 0 matches neither expected height, so a missing entry fails.
        const auto height = toInt32(link.settings.read(u"_extenty", std::int32_t{0}), u"_extenty");
        EXPECT_EQ(height, link.name == "HyperLink14" ? 1085 : 661) << link.name;
    }
}

TEST(StoredLinksTest, EveryBoxHoldsAStoredLinkOrNothingAndEveryLinkHasABox)
{
    std::set<std::string_view> placed;
    std::vector<std::string_view> empty;
    for (const LinkBox& box : linkBoxes()) {
        if (box.link.empty()) {
            empty.push_back(box.name);
            continue;
        }
        EXPECT_NE(storedLink(box.link), nullptr) << box.link;
        // insert() reports false for a name already in the set, so a link put in two boxes is
        // caught here.
        EXPECT_TRUE(placed.insert(box.link).second) << box.link << " placed twice";
    }
    // The placed names are distinct and each is a stored link, so equal counts mean that no link
    // is left without a box.
    EXPECT_EQ(placed.size(), storedLinks().size());
    EXPECT_THAT(empty, ElementsAre("Picture7", "Picture8", "Picture9"));
    EXPECT_EQ(headings().size(), 9u);
}

} // namespace
} // namespace tvt
