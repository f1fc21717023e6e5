#pragma once

#include <span>
#include <string_view>

namespace tvt {

// The websites window as it is laid out: positions and sizes in twips of its inner area.
inline constexpr std::u16string_view kWebsitesCaption =
    u"Websites Links(Information) - Tarnwick Velmora Tool V1.0 - Made By Zembrik";
inline constexpr double kWebsitesWidth = 8640;
inline constexpr double kWebsitesHeight = 5490;
inline constexpr double kLinkBoxWidth = 2295;
inline constexpr double kLinkBoxHeight = 375;
inline constexpr double kHeadingHeight = 255;

// A framed box holding one link, or nothing when link is empty, under the named heading.
struct LinkBox {
    std::string_view name;
    double left;
    double top;
    std::string_view link;
    std::string_view heading;
};

// A group heading: a plain one-line label.
struct Heading {
    std::string_view name;
    double left;
    double top;
    double width;
    std::u16string_view text;
};

std::span<const LinkBox> linkBoxes();
std::span<const Heading> headings();

} // namespace tvt
