#include "websites/StoredLinks.h"

#include "hyperlink/HyperLink.h"

#include <cmath>
#include <vector>

namespace tvt {

namespace {

constexpr std::int32_t kExtentX = 4048;     // 2295 twips
constexpr std::int32_t kExtentY = 661;      // 375 twips
constexpr std::int32_t kTallExtentY = 1085; // 615 twips

// Every link stores the same look: blue text in an underlined 8.25-point face.
PropertyBag link(std::int32_t extentY, std::u16string_view url, std::u16string_view userText)
{
    return PropertyBag{
        {u"_extentx", std::int32_t{kExtentX}},
        {u"_extenty", extentY},
        {u"forecolor", colourProperty(0x00FF0000)},
        {u"font", HyperLink::creationFont()},
        {u"url", std::u16string(url)},
        {u"usertext", std::u16string(userText)},
    };
}

constexpr std::u16string_view kFanSite = u"https://www.planetvampire.com/";

const std::vector<StoredLink>& table()
{
    static const std::vector<StoredLink> links{
        {"HyperLink6",
         link(kExtentY, u"https://web.archive.org/web/2005/http://www.troikagames.com/",
              u"Troika Games")},
        {"HyperLink1",
         link(kExtentY, u"https://www.worldofdarkness.com/", u"www.worldofdarkness.com")},
        {"HyperLink7", link(kExtentY, u"https://www.activision.com/", u"Activision")},
        {"HyperLink8", link(kExtentY, u"https://www.winzip.com/", u"Winzip")},
        {"HyperLink13", link(kExtentY, u"https://www.rarlab.com/", u"WinRar")},
        {"HyperLink15", link(kExtentY, u"https://www.nvidia.com/", u"Nvidia")},
        {"HyperLink16", link(kExtentY, u"https://www.amd.com/", u"ATI")},
        {"HyperLink2", link(kExtentY, kFanSite, u"Planet Dovivuv")},
        {"HyperLink3",
         link(kExtentY, u"https://web.archive.org/web/2008/http://forums.white-wolf.com/",
              u"White Wolf")},
        {"HyperLink4", link(kExtentY, u"https://terra-arcanum.com/", u"Troika Chronicles")},
        {"HyperLink5", link(kExtentY, kFanSite, u"Planet Dovivuv")},
        {"HyperLink14",
         link(kTallExtentY, u"https://www.moddb.com/search?q=Brannoc", u"PnP Mod By Brannoc ")},
        {"HyperLink17", link(kExtentY, u"https://www.microsoft.com/", u"DirectX ")},
        {"HyperLink9",
         link(kExtentY, u"https://www.moddb.com/search?q=Halvey", u"Halveys VPK  Extraction Tool")},
        {"HyperLink10", link(kExtentY, u"https://www.adobe.com/", u"Abobe Photoshop Trial ")},
        {"HyperLink11",
         link(kExtentY, u"https://developer.nvidia.com/nvidia-texture-tools-adobe-photoshop",
              u"DDS Photoshop Plugin")},
        {"HyperLink12", link(kExtentY,
                             u"https://sourceforge.net/projects/gimp-win/files/"
                             u"GIMP%20%2B%20GTK%2B%20%28stable%20release%29/",
                             u"Gimp(Free Paint  Editor)")},
    };
    return links;
}

} // namespace

std::span<const StoredLink> storedLinks() { return table(); }

const StoredLink* storedLink(std::string_view name)
{
    for (const StoredLink& link : table())
        if (link.name == name)
            return &link;
    return nullptr;
}

double storedExtentToTwips(std::int32_t hundredthsOfMillimetre)
{
    constexpr double kTwipsPerHundredthMillimetre = 1440.0 / 2540.0;
    return std::round(hundredthsOfMillimetre * kTwipsPerHundredthMillimetre);
}

} // namespace tvt
