#include "app/MainMenu.h"

#include <array>

namespace tvt {

namespace {

constexpr std::array<MenuCommand, 8> kMainMenu = {{
    {"mnuCharacterFull", u"CharacterFull", MenuTarget::CharacterList},
    {"mnuModelFull", u"ModelFull", MenuTarget::ModelList},
    {"mnuVpk1x1Extraction", u"Vpk1x1Extraction", MenuTarget::PackList},
    {"mnuCvarlist", u"Cvarlist", MenuTarget::CvarList},
    {"mnuCommandlist", u"Commandlist", MenuTarget::CommandList},
    {"mnuWebsites", u"Websites", MenuTarget::Websites},
    {"mnuHelp", u"Help", MenuTarget::Help},
    {"mnuAbout", u"About", MenuTarget::About},
}};

} // namespace

std::span<const MenuCommand> mainMenu() { return kMainMenu; }

std::optional<ViewerId> viewerOf(MenuTarget target)
{
    switch (target) {
    case MenuTarget::CharacterList: return ViewerId::CharacterList;
    case MenuTarget::ModelList: return ViewerId::ModelList;
    case MenuTarget::PackList: return ViewerId::PackList;
    case MenuTarget::CvarList: return ViewerId::CvarList;
    case MenuTarget::CommandList: return ViewerId::CommandList;
    case MenuTarget::Websites:
    case MenuTarget::Help:
    case MenuTarget::About: break;
    }
    return std::nullopt;
}

} // namespace tvt
