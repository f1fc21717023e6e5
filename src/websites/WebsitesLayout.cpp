/*
 * Holds the fixed tables that say where the link boxes and group headings of the websites window
 * stand, and lends them out as read-only spans. The window builds its labels from the headings
 * first, then its boxes, joining the two by heading name.
 */
#include "websites/WebsitesLayout.h"

#include <array>

namespace tvt {

namespace {

constexpr double kColumn1 = 240;
constexpr double kColumn2 = 3120;
constexpr double kColumn3 = 6120;

// Links are created in row order, which gives Qt's default tab order, so moving a row moves its
// tab stop. The heading must name a row of kHeadings. A box with an empty link is drawn but holds
// nothing.
constexpr std::array kLinkBoxes{
    LinkBox{"Picture4", kColumn1, 840, "HyperLink6", "Label1"},
    LinkBox{"Picture5", kColumn1, 1440, "HyperLink1", "Label1"},
    LinkBox{"Picture6", kColumn1, 2040, "HyperLink7", "Label1"},
    LinkBox{"Picture11", kColumn1, 3120, "HyperLink8", "Label5"},
    LinkBox{"Picture16", kColumn1, 3600, "HyperLink13", "Label5"},
    LinkBox{"Picture18", kColumn1, 4560, "HyperLink15", "Label8"},
    LinkBox{"Picture19", kColumn1, 5040, "HyperLink16", "Label8"},
    LinkBox{"Picture1", kColumn2, 480, "HyperLink2", "Label2"},
    LinkBox{"Picture2", kColumn2, 960, "HyperLink3", "Label2"},
    LinkBox{"Picture3", kColumn2, 1440, "HyperLink4", "Label2"},
    LinkBox{"Picture10", kColumn2, 2400, "HyperLink5", "Label3"},
    LinkBox{"Picture17", kColumn2, 3360, "HyperLink14", "Label7"},
    LinkBox{"Picture20", kColumn2, 4680, "HyperLink17", "Label9"},
    LinkBox{"Picture7", kColumn3, 840, "", "Label4"},
    LinkBox{"Picture8", kColumn3, 1440, "", "Label4"},
    LinkBox{"Picture9", kColumn3, 2040, "", "Label4"},
    LinkBox{"Picture12", kColumn3, 3120, "HyperLink9", "Label6"},
    LinkBox{"Picture13", kColumn3, 3600, "HyperLink10", "Label6"},
    LinkBox{"Picture14", kColumn3, 4080, "HyperLink11", "Label6"},
    LinkBox{"Picture15", kColumn3, 4560, "HyperLink12", "Label6"},
};

// Left and width are in twips: Label5 has its middle at 1200 + 375 / 2 = 1387.5, as do the boxes
// of the first column (240 + 2295 / 2).
constexpr std::array kHeadings{
    Heading{"Label1", 480, 480, 1695, u"Offical Tarnwick Websites"},
    Heading{"Label5", 1200, 2760, 375, u"Misc"},
    Heading{"Label8", 720, 4200, 1335, u"Graphics Drivers"},
    Heading{"Label2", 3720, 120, 975, u"Forums/Help"},
    Heading{"Label3", 3720, 2040, 975, u"Latest Patch"},
    Heading{"Label7", 3960, 3000, 495, u"Mods"},
    Heading{"Label9", 3840, 4320, 855, u"Multimedia"},
    Heading{"Label4", 6720, 480, 1215, u"Skin Downloads"},
    Heading{"Label6", 6840, 2760, 975, u"Useful Tools"},
};

} // namespace

// The tables have static storage, so the spans stay valid for the whole run.
std::span<const LinkBox> linkBoxes() { return kLinkBoxes; }
std::span<const Heading> headings() { return kHeadings; }

} // namespace tvt
